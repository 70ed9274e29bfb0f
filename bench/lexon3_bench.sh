#!/usr/bin/env bash
# Speed and memory of the word translator lexon3 with full-size fixture dictionaries (650
# structure words, 1397 root predicates under 2000 keys, 594 MAHOGRI compounds, 4300 combining
# forms): start-up on an empty parse, then throughput on generated formatted parses of about
# 10 MB and 2.5 MB in formats 2 and 1. Everything is held in fixed tables after start-up, so
# the peak memory should be the same for both sizes.
# Usage: bench/lexon3_bench.sh BIN_DIR [SCRATCH_DIR]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
scratch=${2:-}
if [ -z "$scratch" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi
mkdir -p "$scratch"
bin=$(cd "$bin" && pwd)
lexon3=$bin/lexon3
vindict=$bin/vindict
[ -x "$lexon3" ] || { echo "no lexon3 in $bin" >&2; exit 1; }
[ -x "$vindict" ] || { echo "no vindict in $bin" >&2; exit 1; }
cd "$scratch"
"$vindict" fixture . >/dev/null

# Peak resident memory of one run, in KiB: GNU time where it is installed, else the
# children's usage as Python's resource module reports it.
peak_rss() {
  if /usr/bin/time -f %M true >/dev/null 2>&1; then
    /usr/bin/time -f %M -o rss.txt "$@" >/dev/null && cat rss.txt
  elif command -v python3 >/dev/null; then
    python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
  else
    echo "n/a"
  fi
}

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

: >empty.txt
startup=$(seconds "$lexon3" i=empty.txt o=empty.out)
printf 'start-up (empty parse): %s s, peak RSS %s KiB\n\n' "$startup" \
  "$(peak_rss "$lexon3" i=empty.txt o=empty.out)"

printf '%-14s %10s %10s %10s %14s\n' "input" "bytes" "seconds" "MB/s" "peak RSS KiB"
for run in "10 0 -f2" "2.5 0 -f2" "10 1 -f1" "2.5 1 -f1"; do
  set -- $run
  mb=$1 numbered=$2 format=$3
  awk -v mb="$mb" -v numbered="$numbered" -v seed=1 -f "$here/lexon3_parse.awk" \
    fixture-cmavo.tsv fixture-gismu.tsv fixture-rafsi.tsv >parse.txt
  bytes=$(stat -c %s parse.txt)
  t=$(seconds "$lexon3" i=parse.txt o=parse.out "$format" -p)
  rss=$(peak_rss "$lexon3" i=parse.txt o=parse.out "$format" -p)
  awk -v name="$mb MB $format" -v b="$bytes" -v t="$t" -v r="$rss" 'BEGIN {
    printf "%-14s %10d %10.3f %10.1f %14s\n", name, b, t, (b / 1048576) / t, r }'
  rm -f parse.txt parse.out
done
