#!/usr/bin/env bash
# Runs the built test suite several times in a row on a busy machine, then every GoogleTest
# binary in shuffled order, to show that no test depends on an idle host or on test order.
#   scripts/soak.sh [ROUNDS] [SHUFFLE_REPEATS]     (after scripts/test.sh has built build/)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
repeats=${2:-3}
export QT_QPA_PLATFORM=offscreen

busy=()
stop_busy() { for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_busy EXIT
for _ in 1 2; do sh -c 'while :; do :; done' & busy+=($!); done

for r in $(seq 1 "$rounds"); do
  echo "== round $r of $rounds: ctest -j2 beside two busy loops"
  ctest --test-dir build -j2 --output-on-failure | tail -n 15
done

echo "== GoogleTest binaries in shuffled order, $repeats repeats each"
ctest --test-dir build --show-only=json-v1 | python3 -c '
import json, shlex, sys
seen = set()
for t in json.load(sys.stdin)["tests"]:
    cmd = t.get("command") or []
    if not any(a.startswith("--gtest_filter") for a in cmd) or cmd[0] in seen:
        continue
    seen.add(cmd[0])
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    env = " ".join(shlex.quote(e) for e in props.get("ENVIRONMENT", []))
    print(props.get("WORKING_DIRECTORY", "."), cmd[0], env, sep="\t")
' | while IFS=$'\t' read -r dir bin env; do
  seed=$(( (RANDOM % 9999) + 1 ))
  if (cd "$dir" && eval "env $env \"$bin\" --gtest_shuffle --gtest_random_seed=$seed --gtest_repeat=$repeats --gtest_brief=1") >/tmp/soak-gtest.log 2>&1; then
    echo "passed: $(basename "$bin") (seed $seed)"
  else
    echo "FAILED: $(basename "$bin") (seed $seed)"; tail -n 30 /tmp/soak-gtest.log; exit 1
  fi
done
