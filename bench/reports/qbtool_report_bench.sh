#!/bin/sh
# qbtool report pl --detailed --pdf on the 1,000,000-transaction example book, including the
# open: five runs, the median in seconds. Goal: at most 3 s.
#   bench/reports/qbtool_report_bench.sh build/tools/qbtool [runs]
set -e
QBTOOL=${1:?usage: $0 path/to/qbtool [runs]}
RUNS=${2:-5}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
"$QBTOOL" example "$DIR/big.qbk" --transactions 1000000 >/dev/null
i=0
while [ "$i" -lt "$RUNS" ]; do
  start=$(date +%s.%N)
  QT_QPA_PLATFORM=offscreen "$QBTOOL" report pl "$DIR/big.qbk" --detailed --pdf "$DIR/pl.pdf" 2>/dev/null
  end=$(date +%s.%N)
  awk "BEGIN { print $end - $start }"
  i=$((i + 1))
done | sort -n | awk '{ t[NR] = $1 } END { printf "runs %d, median %.3f s (min %.3f, max %.3f)\n", NR, t[int((NR + 1) / 2)], t[1], t[NR] }'
pdftotext -layout "$DIR/pl.pdf" - | grep -c 'Page ' | xargs echo "pages:"
