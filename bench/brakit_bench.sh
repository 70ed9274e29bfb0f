#!/usr/bin/env bash
# Speed and memory of the line formatter brakit on a large bracketed parse text (about 50 MB)
# and on a quarter of it, with and without numbering lines: throughput in MB/s and peak resident
# memory. The work line is bounded, so the memory should be the same for both sizes and the time
# a quarter for the quarter. Every run must keep every non-blank character of its input, or the
# row fails. Usage: bench/brakit_bench.sh BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
bin=$(cd "${1:?usage: $0 BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]}" && pwd)
bench_scratch "${2:-}"
old=$(bench_old_bin "${3:-}")
cd "$scratch"

printable() { tr -d ' \r\n\t' <"$1" | wc -c; }

# row LABEL BIN_DIR INPUT MODE: one timed run, checked, and its figures. Without numbering the
# output must keep every non-blank character of the input; with it, every other line must be
# the plain output's line (so the plain run goes first).
row() {
  local label=$1 dir=$2 input=$3 mode=$4 start end bytes rss flags=()
  [ "$mode" = plain ] && flags=(-n)
  bytes=$(stat -c %s "$input")
  start=$(date +%s.%N)
  "$dir/brakit" "$input" out.fmt "${flags[@]}" >/dev/null
  end=$(date +%s.%N)
  if [ "$mode" = plain ]; then
    [ "$(printable out.fmt)" = "$(printable "$input")" ] ||
      { echo "$label: the output lost part of its input" >&2; return 1; }
    cp out.fmt plain.fmt
  else
    awk 'NR % 2 == 1' out.fmt | cmp -s - plain.fmt ||
      { echo "$label: the numbered output's text lines are not the plain output" >&2; return 1; }
  fi
  rss=$(bench_peak_kb "$dir/brakit" "$input" out.fmt "${flags[@]}")
  awk -v name="$label" -v b="$bytes" -v s="$start" -v e="$end" -v r="$rss" 'BEGIN {
    t = e - s; printf "%-28s %10d %10.3f %10.1f %14s\n", name, b, t, (b / 1048576) / t, r }'
}

printf '%-28s %10s %10s %10s %14s\n' "input" "bytes" "seconds" "MB/s" "peak RSS KiB"
for mb in 50 12.5; do
  awk -v mb="$mb" -v seed=1 -f "$here/brakit_text.awk" >"bench-$mb.brk"
  for mode in plain numbered; do
    row "now: $mb MB $mode" "$bin" "bench-$mb.brk" $mode
    [ -z "$old" ] || row "before: $mb MB $mode" "$old" "bench-$mb.brk" $mode
  done
  rm -f "bench-$mb.brk" out.fmt plain.fmt
done
