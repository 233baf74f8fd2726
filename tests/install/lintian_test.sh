#!/usr/bin/env bash
# Makes the Debian package as "cpack -G DEB" does, in a folder of its own, and has lintian check
# it: no error and no warning. Exit 77 (skipped) where lintian is not installed.
set -euo pipefail
build=$1
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.txt" 2>&1 || { cat "$work/cpack.txt"; exit 1; }
deb=$(ls "$work"/quimbelbooks_*.deb)
rc=0
out=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || rc=$?
grep -v "running with root privileges" <<<"$out" || true
[ "$rc" -eq 0 ] || { echo "FAIL: lintian found errors or warnings"; exit 1; }
echo ok
