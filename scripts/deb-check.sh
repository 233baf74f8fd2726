#!/usr/bin/env bash
# Tries the Debian package on a clean Debian 12 root: installs it with apt (which fetches what it
# depends on), starts the program under Xvfb on an example book, takes a screenshot, and removes
# the package again. As root, with debootstrap and the network; not part of scripts/test.sh.
#   scripts/deb-check.sh [ROOT]      ROOT defaults to build/deb-root (made once, then reused)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "deb-check: run as root"; exit 1; }
if ! ls build/quimbelbooks_*_amd64.deb >/dev/null 2>&1; then (cd build && cpack -G DEB >/dev/null); fi
deb=$(ls build/quimbelbooks_*_amd64.deb | tail -n1)
root=$(realpath -m "${1:-build/deb-root}")

if [ ! -x "$root/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null || { apt-get update -qq && apt-get install -y -qq debootstrap; }
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666
trap 'umount "$root/dev/pts" "$root/dev" "$root/proc" 2>/dev/null || true' EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

cp "$deb" "$root/tmp/quimbelbooks.deb"
in_root dpkg --purge quimbelbooks >/dev/null 2>&1 || true   # a reused root: start without it
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  /tmp/quimbelbooks.deb xvfb xauth x11-apps x11-utils
in_root QuimbelBooks --version
in_root qbtool example /tmp/example.qbk --transactions 3000 --books 3 --seed 1
in_root qbtool check /tmp/example.qbk

# The program under Xvfb: wait for its main window, then photograph the screen.
cat > "$root/tmp/shot.sh" <<'SHOT'
QuimbelBooks /tmp/example.qbk &
pid=$!
# The book is locked once it is open (after any first-start message).
while flock -n /tmp/example.qbk true; do
  kill -0 $pid 2>/dev/null || { echo "the program ended"; exit 1; }
  sleep 0.5
done
# ...and the main window names it.
until xwininfo -root -tree | grep -q '"Quimbel Books - example'; do sleep 0.5; done
xwd -root -silent > /tmp/screen.xwd
kill $pid
SHOT
install -d -m 700 "$root/tmp/runtime"
in_root env XDG_RUNTIME_DIR=/tmp/runtime xvfb-run -a -s "-screen 0 1366x900x24" sh /tmp/shot.sh
mkdir -p build/deb-check
if command -v convert >/dev/null; then
  convert "$root/tmp/screen.xwd" build/deb-check/screen.png && echo "screenshot: build/deb-check/screen.png"
else
  cp "$root/tmp/screen.xwd" build/deb-check/ && echo "screenshot: build/deb-check/screen.xwd"
fi

in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quimbelbooks
left=$(in_root sh -c 'ls -d /usr/bin/QuimbelBooks /usr/bin/qbtool /usr/share/quimbelbooks /usr/lib/*/quimbelbooks /usr/lib/quimbelbooks /usr/share/applications/quimbelbooks.desktop 2>/dev/null' || true)
[ -z "$left" ] || { echo "deb-check: left after removal: $left"; exit 1; }
echo "deb-check: installed, started and removed cleanly"
