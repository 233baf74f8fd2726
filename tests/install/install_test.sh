#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed copy as a user would: the
# installed programs must find their library and data in the prefix, never in the source tree.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -n "$(find "$prefix" -name libQBExportFilters.so)" ] || fail "export library not installed"
for f in bin/QuimbelBooks bin/qbtool share/quimbelbooks/help/index.html share/quimbelbooks/wizard/Wizdata.dat share/applications/quimbelbooks.desktop \
         share/mime/packages/quimbelbooks.xml share/icons/hicolor/scalable/apps/quimbelbooks.svg \
         share/icons/hicolor/48x48/apps/quimbelbooks.png share/metainfo/com.quimbelsoftware.QuimbelBooks.metainfo.xml \
         share/man/man1/qbtool.1.gz share/man/man1/QuimbelBooks.1.gz share/quimbelbooks/examples/Example\ Book.qbk \
         share/doc/quimbelbooks/copyright share/doc/quimbelbooks/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done
[ ! -e "$prefix/share/quimbelbooks/man" ] || fail "man page copied into the data folder"

desktop-file-validate "$prefix/share/applications/quimbelbooks.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/com.quimbelsoftware.QuimbelBooks.metainfo.xml" >/dev/null \
  || fail "metainfo"
for page in qbtool QuimbelBooks; do
  man -l "$prefix/share/man/man1/$page.1.gz" >/dev/null 2>&1 || [ ! -x "$(command -v man)" ] || fail "man page $page"
done

# The installed programs link nothing from the build tree. (ldd's output is kept first: with
# pipefail, "ldd | grep -q" fails whenever grep stops reading before ldd has written everything.)
libs=$(ldd "$prefix/bin/QuimbelBooks")
if grep -F "$build" <<<"$libs"; then fail "the program loads a library from the build tree"; fi
grep -q "=> $prefix/.*/libQBExportFilters.so" <<<"$libs" || fail "the program does not find its library"

book=$work/book.qbk
"$prefix/bin/qbtool" example "$book" --transactions 50 --books 2 >/dev/null || fail "qbtool example"
info=$("$prefix/bin/qbtool" info "$book") || fail "qbtool info"
grep -q "^transactions: 50$" <<<"$info" || fail "qbtool info: $info"
help=$("$prefix/bin/qbtool" --help) && grep -q "usage: qbtool export" <<<"$help" || fail "qbtool --help"

version=$(env -u QB_DATA_DIR "$prefix/bin/QuimbelBooks" --version) || fail "QuimbelBooks --version"
grep -qx "Program data: $prefix/share/quimbelbooks" <<<"$version" || fail "data folder: $version"
toolVersion=$("$prefix/bin/qbtool" --version) || fail "qbtool --version"
[ "$toolVersion" = "$(head -n1 <<<"$version")" ] || fail "qbtool --version: $toolVersion"
"$prefix/bin/qbtool" check "$prefix/share/quimbelbooks/examples/Example Book.qbk" >/dev/null || fail "example book"

# Started on the book with a fresh user: it opens (and so locks) the book, and being installed
# system-wide it writes no desktop entry of its own into the user's folder.
user=$work/user
mkdir -p "$user/runtime" && chmod 700 "$user/runtime"
env -u QB_DATA_DIR -u QB_USER_DATA_DIR -u QB_SETTINGS_FILE -u DISPLAY -u WAYLAND_DISPLAY \
  HOME="$user" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/runtime" \
  QT_QPA_PLATFORM=offscreen "$prefix/bin/QuimbelBooks" "$book" >"$work/out.txt" 2>&1 &
pid=$!
while flock -n "$book" true; do
  kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt"; fail "the installed program ended before opening the book"; }
  sleep 0.2
done
[ ! -e "$user/data/applications/quimbelbooks.desktop" ] || fail "a desktop entry was written into the user's folder"
[ -d "$user/data/QuimbelBooks" ] || fail "no user data folder made"
echo ok
