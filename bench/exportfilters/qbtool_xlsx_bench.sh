#!/bin/sh
# qbtool export --xlsx of the transactions worksheet (default columns) on the 1,000,000-transaction
# example book, including the open; the CSV of the same sheet beside it. Median and min of the
# runs in seconds, and the load average, which matters on a shared machine. Goal: .xlsx at most 10 s.
#   bench/exportfilters/qbtool_xlsx_bench.sh build-bench/tools/qbtool [runs] [folder]
# The folder (default: a new one in the temporary folder) holds the book, the output and the
# writer's temporary files.
# Where the time goes (perf record -g on the export; libxlsxwriter 1.1.4, Debian 12): at the zip
# library's default level, about half was zlib deflating the 560 MB sheet XML at close (6 of
# 11.5 s); the writer now deflates at the fastest level (SheetWriter.cpp), which takes about 2 s
# for a file a quarter larger (79 instead of 63.5 MB). About 4.3 s is libxlsxwriter making that XML
# cell by cell (printf of numbers, a malloc per cell, escaping), under 1 s the kernel copying it
# through two temporary files; reading the rows is ours and takes about 0.2 s (exportfilters_bench's
# BM_ExportSheetRows). Everything runs on one thread inside the library.
set -e
QBTOOL=${1:?usage: $0 path/to/qbtool [runs] [folder]}
RUNS=${2:-3}
DIR=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/qbxlsx.XXXXXX")
trap 'rm -rf "$DIR"' EXIT
"$QBTOOL" example "$DIR/big.qbk" --transactions 1000000 --books 3 --seed 7 >/dev/null
for kind in xlsx csv; do
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    start=$(date +%s.%N)
    "$QBTOOL" export "$DIR/big.qbk" --$kind "$DIR/out.$kind" --sections transactions
    end=$(date +%s.%N)
    awk "BEGIN { print $end - $start }"
    i=$((i + 1))
  done | sort -n | awk -v k=$kind '{ t[NR] = $1 } END { printf "%s: runs %d, median %.2f s (min %.2f, max %.2f)\n", k, NR, t[int((NR + 1) / 2)], t[1], t[NR] }'
  ls -l "$DIR/out.$kind" | awk '{ printf "  %.1f MB\n", $5 / 1e6 }'
done
uptime
