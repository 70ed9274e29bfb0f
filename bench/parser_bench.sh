#!/usr/bin/env bash
# Speed, memory and start-up of the parser as the pipeline runs it (parser -f -t):
# - words per second on the reference examples as one text, at 1x and repeated 16 times (lines
#   with su, sa or fa'o are left out: they erase or end the text, and the figure would time less);
#   then the same for the examples that parse alone ("parses" rows: a failing sentence costs the
#   search for the words to leave out, so this is the figure for text without errors), chosen by
#   the older build when there is one;
# - bytes of peak memory per word at 16x, beyond what a one-sentence run takes;
# - the start of a one-sentence run against /bin/true (a small C program, dynamically linked
#   on Debian).
# A run counts only when its node table is whole: numbered 1 to N, the root "text" last, and
# the 16x text reporting 16 times the messages of the 1x text. With PARSER_BEFORE naming an
# older parser binary (or OLD_BIN_DIR / VIN_BASELINE_BIN an older build), each figure is also
# given for it, measured in the same run.
# Usage: bench/parser_bench.sh BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
examples="$here/../tests/corpus/examples.txt"
bench_scratch "${2:-}"
old=$(bench_old_bin "${3:-}")
[ -n "$old" ] && [ -z "${PARSER_BEFORE:-}" ] && PARSER_BEFORE=$old/parser
parser=$(cd "$bin" && pwd)/parser
[ -x "$parser" ] || { echo "no parser in $bin" >&2; exit 1; }
[ -f "$examples" ] || { echo "no $examples" >&2; exit 1; }

grep -v -E "(^|[ .])(su|sa|fa'o)([ .]|$)" "$examples" | sed 's/^/.i /' >"$scratch/x1.txt"
: >"$scratch/x16.txt"
for _ in $(seq 16); do cat "$scratch/x1.txt" >>"$scratch/x16.txt"; done
echo "mi klama le zarci" >"$scratch/one.txt"
# The lines that parse alone: the header of each line of `parser -l` says so.
"${PARSER_BEFORE:-$parser}" -l <"$scratch/x1.txt" 2>/dev/null |
  awk -F'\t' '/^#line\t/ { ok[$2] = $3 == "ok" } END { for (n in ok) if (ok[n]) print n }' \
  >"$scratch/ok-lines.txt" || true
awk 'NR == FNR { ok[$1] = 1; next } ok[FNR]' "$scratch/ok-lines.txt" "$scratch/x1.txt" \
  >"$scratch/p1.txt"
[ -s "$scratch/p1.txt" ] || { echo "no example parses" >&2; exit 1; }
: >"$scratch/p16.txt"
for _ in $(seq 16); do cat "$scratch/p1.txt" >>"$scratch/p16.txt"; done

now() { date +%s%N; }

# Checks that the table in $1 is whole; prints its number of messages (lines of $2).
whole() {
  awk -F'\t' 'NR != $1 + 0 { bad = 1 } { last = $2 } END { exit (bad || last != "text" || NR == 0) }' \
    "$1" || { echo "incomplete node table from $3" >&2; exit 1; }
  wc -l <"$2"
}

# Best of several runs, in seconds.
best_time() {
  local prog=$1 file=$2 runs=$3 best="" start end t
  for _ in $(seq "$runs"); do
    start=$(now)
    "$prog" -f -t <"$file" >"$scratch/out.tsv" 2>"$scratch/err.txt" || true
    end=$(now)
    t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

peak_kb() { bench_peak_kb "$1" -f -t <"$2" || true; }

# report LABEL PARSER [TEXT]: TEXT is x (all the examples) or p (those that parse alone).
report() {
  local label=$1 prog=$2 x=${3:-x} w1 w16 t1 t16 m1 m16 base peak
  w1=$(wc -w <"$scratch/${x}1.txt")
  w16=$(wc -w <"$scratch/${x}16.txt")
  t1=$(best_time "$prog" "$scratch/${x}1.txt" 20)
  m1=$(whole "$scratch/out.tsv" "$scratch/err.txt" "$label at 1x")
  t16=$(best_time "$prog" "$scratch/${x}16.txt" 5)
  m16=$(whole "$scratch/out.tsv" "$scratch/err.txt" "$label at 16x")
  [ "$m16" -eq $((16 * m1)) ] || { echo "$label: 16x gave $m16 messages, not 16 x $m1" >&2; exit 1; }
  if [ "$x" = p ] && [ "$m16" -ne 0 ]; then echo "$label: the text that parses has messages" >&2; exit 1; fi
  base=$(peak_kb "$prog" "$scratch/one.txt")
  peak=$(peak_kb "$prog" "$scratch/${x}16.txt")
  awk -v l="$label" -v w1="$w1" -v w16="$w16" -v t1="$t1" -v t16="$t16" -v b="$base" -v p="$peak" 'BEGIN {
    printf "%-8s 1x: %7d words %9.0f words/s   16x: %7d words %9.0f words/s   memory %5.1f bytes/word (peak %.1f MB)\n",
           l, w1, w1 / (t1 / 1e9), w16, w16 / (t16 / 1e9), (p - b) * 1024 / w16, p / 1024 }'
}

startup() {
  local runs=500 start end
  start=$(now)
  for _ in $(seq "$runs"); do "$@" <"$scratch/one.txt" >/dev/null; done
  end=$(now)
  echo $(((end - start) / runs))
}

report "parser" "$parser"
if [ -n "${PARSER_BEFORE:-}" ]; then report "before" "$PARSER_BEFORE"; fi
report "parses" "$parser" p
if [ -n "${PARSER_BEFORE:-}" ]; then report "before" "$PARSER_BEFORE" p; fi
base=$(startup /bin/true)
with=$(startup "$parser" -f -t)
awk -v b="$base" -v w="$with" 'BEGIN {
  printf "start-up and one sentence: %.2f ms per run, /bin/true %.2f ms (%+.2f ms)\n",
         w / 1e6, b / 1e6, (w - b) / 1e6 }'
