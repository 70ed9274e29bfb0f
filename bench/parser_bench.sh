#!/usr/bin/env bash
# Speed, memory and start-up of the parser as the pipeline runs it (parser -f -t), on two texts:
# - "examples": the reference examples as one text (lines with su, sa or fa'o are left out: they
#   erase or end the text, and the figure would time less); a few of its sentences do not parse;
# - "error-free": the same without the sentences that do not parse on their own (nor those that
#   do not inside the quotation below), so that every statement is kept as parsed (and a quotation
#   left open runs to the end of the text: the longest statement is then most of the text);
# each as one text and repeated 16 times. For each: words per second, and bytes of peak memory
# per word beyond what a one-sentence run takes; then the start of a one-sentence run against
# /bin/true (a small C program, dynamically linked on Debian).
# A run counts only when its node table is whole: numbered 1 to N, the root "text" last; the 16x
# text must report 16 times the messages of the 1x text, and the error-free text none. With
# PARSER_BEFORE naming an older parser binary (or OLD_BIN_DIR / VIN_BASELINE_BIN an older build),
# each figure is also given for it, measured in the same run: the two programs take turns, run by
# run, so that a change in the machine's load falls on both.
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

repeat16() {
  : >"$2"
  for _ in $(seq 16); do cat "$1" >>"$2"; done
}

grep -v -E "(^|[ .])(su|sa|fa'o)([ .]|$)" "$examples" | sed 's/^/.i /' >"$scratch/examples1.txt"
# The lines that parse on their own (-l: one header per line), as the older build reads them
# when there is one, so that both time the same text.
"${PARSER_BEFORE:-$parser}" -l <"$scratch/examples1.txt" 2>/dev/null |
  awk -F'\t' '$1 == "#line" && $3 == "ok" { print $2 }' >"$scratch/ok-lines.txt" || true
awk 'NR == FNR { ok[$1] = 1; next } ok[FNR]' "$scratch/ok-lines.txt" "$scratch/examples1.txt" \
  >"$scratch/error-free1.txt"
[ -s "$scratch/error-free1.txt" ] || { echo "no example parses" >&2; exit 1; }
for text in examples error-free; do repeat16 "$scratch/${text}1.txt" "$scratch/${text}16.txt"; done
# Inside the quotation left open a sentence may read otherwise than on its own (".i je" after a
# fragment joins at the top level only): the lines that the 16x text reports are left out too.
for _ in 1 2 3; do
  "${PARSER_BEFORE:-$parser}" -f -t <"$scratch/error-free16.txt" >/dev/null \
    2>"$scratch/error-free.err" && break
  n1=$(wc -l <"$scratch/error-free1.txt")
  sed -n 's/^line \([0-9]*\),.*/\1/p' "$scratch/error-free.err" |
    awk -v n="$n1" '{ print ($1 - 1) % n + 1 }' >"$scratch/reported.txt"
  awk 'NR == FNR { bad[$1] = 1; next } !bad[FNR]' "$scratch/reported.txt" \
    "$scratch/error-free1.txt" >"$scratch/error-free.tmp"
  mv "$scratch/error-free.tmp" "$scratch/error-free1.txt"
  repeat16 "$scratch/error-free1.txt" "$scratch/error-free16.txt"
done
echo "mi klama le zarci" >"$scratch/one.txt"

now() { date +%s%N; }

# Checks that the table in $1 is whole; prints its number of messages (lines of $2).
whole() {
  awk -F'\t' 'NR != $1 + 0 { bad = 1 } { last = $2 } END { exit (bad || last != "text" || NR == 0) }' \
    "$1" || { echo "incomplete node table from $3" >&2; exit 1; }
  wc -l <"$2"
}

# One timed run of program $1 on file $2, in nanoseconds; its output is left in out-$3.tsv and
# err-$3.txt.
timed() {
  local start end
  start=$(now)
  "$1" -f -t <"$2" >"$scratch/out-$3.tsv" 2>"$scratch/err-$3.txt" || true
  end=$(now)
  echo $((end - start))
}

# Best of $2 runs on file $1 for each program given (by index into `progs`), taking turns;
# sets best[i].
best_times() {
  local file=$1 runs=$2 i t
  best=()
  for _ in $(seq "$runs"); do
    for i in "${!progs[@]}"; do
      t=$(timed "${progs[$i]}" "$file" "$i")
      if [ -z "${best[$i]:-}" ] || [ "$t" -lt "${best[$i]}" ]; then best[$i]=$t; fi
    done
  done
}

peak_kb() { bench_peak_kb "$1" -f -t <"$2" || true; }

progs=("$parser")
labels=("parser")
if [ -n "${PARSER_BEFORE:-}" ]; then
  progs+=("$PARSER_BEFORE")
  labels+=("before")
fi

for text in examples error-free; do
  w1=$(wc -w <"$scratch/${text}1.txt")
  w16=$(wc -w <"$scratch/${text}16.txt")
  best_times "$scratch/${text}1.txt" 20
  t1=("${best[@]}")
  m1=()
  for i in "${!progs[@]}"; do
    m1[$i]=$(whole "$scratch/out-$i.tsv" "$scratch/err-$i.txt" "${labels[$i]} on $text at 1x")
  done
  best_times "$scratch/${text}16.txt" 5
  t16=("${best[@]}")
  for i in "${!progs[@]}"; do
    label=${labels[$i]}
    m16=$(whole "$scratch/out-$i.tsv" "$scratch/err-$i.txt" "$label on $text at 16x")
    [ "$m16" -eq $((16 * m1[i])) ] ||
      { echo "$label on $text: 16x gave $m16 messages, not 16 x ${m1[$i]}" >&2; exit 1; }
    if [ "$text" = error-free ] && [ "$m16" -ne 0 ]; then
      echo "$label: the error-free text gave $m16 messages" >&2
      exit 1
    fi
    base=$(peak_kb "${progs[$i]}" "$scratch/one.txt")
    p1=$(peak_kb "${progs[$i]}" "$scratch/${text}1.txt")
    p16=$(peak_kb "${progs[$i]}" "$scratch/${text}16.txt")
    awk -v l="$label" -v x="$text" -v w1="$w1" -v w16="$w16" -v t1="${t1[$i]}" -v t16="${t16[$i]}" \
      -v b="$base" -v p1="$p1" -v p16="$p16" 'BEGIN {
      printf "%-6s %-10s 1x: %6d words %8.0f words/s %5.1f bytes/word   16x: %7d words %8.0f words/s %5.1f bytes/word (peak %.1f MB)\n",
             l, x, w1, w1 / (t1 / 1e9), (p1 - b) * 1024 / w1, w16, w16 / (t16 / 1e9),
             (p16 - b) * 1024 / w16, p16 / 1024 }'
  done
done

startup() {
  local runs=500 start end
  start=$(now)
  for _ in $(seq "$runs"); do "$@" <"$scratch/one.txt" >/dev/null; done
  end=$(now)
  echo $(((end - start) / runs))
}

base=$(startup /bin/true)
with=$(startup "$parser" -f -t)
awk -v b="$base" -v w="$with" 'BEGIN {
  printf "start-up and one sentence: %.2f ms per run, /bin/true %.2f ms (%+.2f ms)\n",
         w / 1e6, b / 1e6, (w - b) / 1e6 }'
