#!/usr/bin/env bash
# vingloss as a user meets it (bench/vingloss_measure.py): one typed sentence beside /bin/true,
# a book with parse errors and the book's lines that parse, each at 1x and 16x (and 64x with
# TIMES), as text, as --json and as --html, beside the parser alone; the peak memory of the
# vingloss process and the peak temporary disk of a run; each row checks that the output it
# timed is whole.
#
#   vingloss_bench.sh BIN_DIR [SCRATCH] [OLD_BIN_DIR]
#
# With an older build (or VIN_BASELINE_BIN) every row runs both by turns in the same run.
# TIMES="1 16" leaves the 64x row out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
bin=$(cd "$1" && pwd)
bench_scratch "${2:-}"
old_bin=$(bench_old_bin "${3:-}")
book=$root/tests/corpus/text-alice.txt
times=${TIMES:-1 16 64}

printf '%-38s %5s %8s %10s %8s %12s %6s %9s %10s\n' "input" "runs" "words" "ms" "us/word" \
  "against" "ratio" "peak KB" "tmp KB"
builds=("now=$bin")
[ -n "$old_bin" ] && builds+=("before=$old_bin")
python3 "$root/bench/vingloss_measure.py" "$book" "$scratch" "$times" "${builds[@]}"
