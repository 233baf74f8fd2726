# What "cmake --install" puts where, and the Debian package made from it by "cpack -G DEB".
include(GNUInstallDirs)

set(QB_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/quimbelbooks")
set(QB_DATADIR "${CMAKE_INSTALL_DATADIR}/quimbelbooks")

if(QB_BUILD_GUI)
  # The export library is the program's own: it goes to a private folder the program finds by
  # its run path, relative so an install under any prefix works.
  file(RELATIVE_PATH qb_bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${QB_PRIVATE_LIBDIR}")
  set_target_properties(QuimbelBooks PROPERTIES INSTALL_RPATH "$ORIGIN/${qb_bin_to_lib}")
  install(TARGETS QuimbelBooks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS QBExportFilters LIBRARY DESTINATION ${QB_PRIVATE_LIBDIR} NAMELINK_SKIP)
endif()
install(TARGETS qbtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program's read-only data, found beside the program as ../share/quimbelbooks.
install(DIRECTORY data/ DESTINATION ${QB_DATADIR}
        PATTERN "man" EXCLUDE PATTERN "hicolor" EXCLUDE PATTERN "*.metainfo.xml" EXCLUDE)

# What the desktop reads.
install(FILES data/quimbelbooks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/mime/quimbelbooks.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/icons/quimbelbooks.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY data/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES data/quimbelbooks.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME com.quimbelsoftware.QuimbelBooks.metainfo.xml)
install(FILES data/man/qbtool.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian package; the dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME quimbelbooks)
set(CPACK_PACKAGE_VENDOR "Quimbel Software")
set(CPACK_PACKAGE_CONTACT "Quimbel Software <support@quimbelsoftware.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cash books of income and expense for a small business or household")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quimbelbooks)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/exportfilters")
# Not seen by dpkg-shlibdeps: the X11 platform and the SVG icon reader (plug-ins), and a font with
# Arial's metrics, which the worksheets are laid out for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation2, shared-mime-info, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(QB_BUILD_TESTS AND QB_BUILD_GUI)
  add_test(NAME install_prefix
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_prefix PROPERTIES TIMEOUT 600)
endif()
