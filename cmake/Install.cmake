# What "cmake --install" puts where, and the Debian package made from it by "cpack -G DEB".
include(GNUInstallDirs)

# The export library is the program's own, in a folder of its own that no linker looks in (and
# that CPack's Debian generator takes for no library folder, so the package calls no ldconfig).
set(QB_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/quimbelbooks/exportfilters")
set(QB_DATADIR "${CMAKE_INSTALL_DATADIR}/quimbelbooks")
set(QB_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/quimbelbooks")

if(QB_BUILD_GUI)
  # Found by the program's run path, relative so an install under any prefix works.
  file(RELATIVE_PATH qb_bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${QB_PRIVATE_LIBDIR}")
  set_target_properties(QuimbelBooks PROPERTIES INSTALL_RPATH "$ORIGIN/${qb_bin_to_lib}")
  install(TARGETS QuimbelBooks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS QBExportFilters LIBRARY DESTINATION ${QB_PRIVATE_LIBDIR} NAMELINK_SKIP)
endif()
install(TARGETS qbtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program's read-only data, found beside the program as ../share/quimbelbooks.
install(DIRECTORY data/ DESTINATION ${QB_DATADIR}
        PATTERN "man" EXCLUDE PATTERN "hicolor" EXCLUDE PATTERN "*.metainfo.xml" EXCLUDE)

# The example book of "Open an Example file", made by qbtool at build time. A program run from
# the build tree finds it in build/examples (app/CMakeLists.txt names that folder).
set(QB_EXAMPLE_BOOK "${CMAKE_BINARY_DIR}/examples/Example Book.qbk")
add_custom_command(OUTPUT "${QB_EXAMPLE_BOOK}"
                   COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/examples"
                   COMMAND ${CMAKE_COMMAND} -E rm -f "${QB_EXAMPLE_BOOK}"
                   COMMAND qbtool example "${QB_EXAMPLE_BOOK}" --transactions 3000 --books 3 --seed 1
                   DEPENDS qbtool
                   COMMENT "Making the example book"
                   VERBATIM)
add_custom_target(qb_example_book ALL DEPENDS "${QB_EXAMPLE_BOOK}")
install(FILES "${QB_EXAMPLE_BOOK}" DESTINATION ${QB_DATADIR}/examples)

# Manual pages and the package's changelog, compressed as Debian wants them (no time stamp).
set(qb_gzipped)
foreach(src data/man/qbtool.1 data/man/QuimbelBooks.1 cmake/debian/changelog)
  get_filename_component(name "${src}" NAME)
  set(out "${CMAKE_BINARY_DIR}/gz/${name}.gz")
  add_custom_command(OUTPUT "${out}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/gz"
                     COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" "${CMAKE_CURRENT_SOURCE_DIR}/${src}" "${out}"
                     DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${src}"
                     VERBATIM)
  list(APPEND qb_gzipped "${out}")
endforeach()
add_custom_target(qb_gzipped ALL DEPENDS ${qb_gzipped})
install(FILES "${CMAKE_BINARY_DIR}/gz/qbtool.1.gz" "${CMAKE_BINARY_DIR}/gz/QuimbelBooks.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${CMAKE_BINARY_DIR}/gz/changelog.gz" cmake/debian/copyright DESTINATION ${QB_DOCDIR})

# What the desktop reads.
install(FILES data/quimbelbooks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/mime/quimbelbooks.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/icons/quimbelbooks.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY data/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES data/quimbelbooks.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME com.quimbelsoftware.QuimbelBooks.metainfo.xml)

# Debian package; the dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME quimbelbooks)
set(CPACK_PACKAGE_VENDOR "Quimbel Software")
set(CPACK_PACKAGE_CONTACT "Quimbel Software <support@quimbelsoftware.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cash books of income and expense for a small business or household")
# The long description as dpkg shows it: lines of at most 79 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Quimbel Books keeps the cash books of a small business or a household (bank"
       "accounts, a cash tin) in one book file and records every income and expense"
       "transaction against main accounts, sub accounts, groups and categories. It"
       "shows the book as worksheets with totals, percentages and running balances,"
       "records transfers between books, reconciles transactions against statements,"
       "narrows the worksheets by date, account, group and search, prints Profit &"
       "Loss and Asset reports, draws cash flow and totals charts, exports text and"
       "HTML and imports bank statements (OFX, QIF, CSV)."
       "The package also holds qbtool, a command-line companion that inspects,"
       "checks, dumps, exports, reports on, charts and imports into book files.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quimbelbooks)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/exportfilters")
# Not seen by dpkg-shlibdeps: the X11 platform and the SVG icon reader (plug-ins), and a font with
# Arial's metrics, which the worksheets are laid out for. The spreadsheet writer is named as well,
# though the programs link it, so the package says what its exports need.
# libofx is loaded at run time, so the package tools do not see it: its package named from its
# soname (libofx.so.7 is in libofx7).
string(REGEX REPLACE "^(lib.*)\\.so\\.([0-9]+)$" "\\1\\2" QB_LIBOFX_PACKAGE "${QB_LIBOFX_SONAME}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libxlsxwriter4, ${QB_LIBOFX_PACKAGE}, fonts-liberation2, shared-mime-info, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(QB_BUILD_TESTS AND QB_BUILD_GUI)
  add_test(NAME install_prefix
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_prefix PROPERTIES TIMEOUT 600)
  # The Debian package as lintian sees it: no error, no warning. Skipped without lintian.
  add_test(NAME package_lintian
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/lintian_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_lintian PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endif()
