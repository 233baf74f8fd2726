#!/usr/bin/env bash
# Random input against the program under Xvfb, to find crashes and hangs that no test thought of.
#   scripts/monkey.sh MINUTES [OUT_DIR]      (after scripts/test.sh or scripts/build.sh built build/)
# Half the time on a copy of the example book, half on a new one, each in a private home; random
# clicks, keys, typed dates, amounts and long accented texts, paste and the middle button with an
# empty, an image-only and a text clipboard. Every action goes to OUT_DIR/actions.log; a crash or a
# hang (no answer for 20 s) leaves OUT_DIR/crash-N.txt or hang-N.txt with the last actions and
# gdb's backtrace, and the program starts again. At the end `qbtool check` runs on both books and
# OUT_DIR/summary.txt holds the counts. Exit status 1 when anything was found.
# Environment: MONKEY_SEED (repeat a run), MONKEY_PROGRAM (another build of the program),
# MONKEY_FIRST (a file of actions, or an actions.log or crash file, played before the random ones).
# The program runs in a private mount namespace (scripts/monkey_sandbox.py) where every folder but
# its private home is read-only: random clicks in a file dialog do create and delete folders. Without
# root the namespace needs user namespaces; where none can be made, the program is not run.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/monkey.sh MINUTES [OUT_DIR]}
out=${2:-build/monkey}
build=${QB_BUILD_DIR:-build}
program=${MONKEY_PROGRAM:-$build/app/QuimbelBooks}
qbtool=$build/tools/qbtool
[ -x "$program" ] && [ -x "$qbtool" ] || { echo "monkey: build first (scripts/build.sh): $program, $qbtool" >&2; exit 2; }

# The Debian tools it drives the program with, installed when missing.
py=/usr/bin/python3
missing=()
for pair in xdotool:xdotool xclip:xclip gdb:gdb Xvfb:xvfb unshare:util-linux; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
[ -x "$py" ] || missing+=(python3)
[ -x "$py" ] && "$py" -c 'import Xlib' 2>/dev/null || missing+=(python3-xlib)
if [ ${#missing[@]} -gt 0 ]; then
  echo "monkey: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

example=$build/example.qbk
[ -f "$example" ] || "$qbtool" example "$example" --transactions 3000 --books 3 --seed 1

args=(--minutes "$minutes" --out "$out" --program "$(realpath "$program")" --qbtool "$(realpath "$qbtool")"
      --example "$(realpath "$example")")
[ -n "${MONKEY_SEED:-}" ] && args+=(--seed "$MONKEY_SEED")
[ -n "${MONKEY_FIRST:-}" ] && args+=(--first "$(realpath "$MONKEY_FIRST")")
mkdir -p "$out"
exec "$py" scripts/monkey.py "${args[@]}"
