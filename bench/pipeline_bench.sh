#!/usr/bin/env bash
# The whole pipeline as a user meets it: vindrer3 with one sentence typed at its prompt (six
# program starts, data loading, the work files), and in file mode on each book of the corpus and
# on each book repeated 16 times (time and memory must grow no faster than the text). Prints wall
# time per sentence, words per second and the peak memory of the largest program of the run.
#
#   pipeline_bench.sh BIN_DIR [SCRATCH] [OLD_BIN_DIR [OLD_RUN_DIR]]
#
# With an older build (or VIN_BASELINE_BIN, VIN_BASELINE_RUN) every row is measured for both in
# the same run. Each run is checked for the output it claims to time: the translation file must
# hold the words of the text, or the row fails. A book's row is the fastest of REPEAT runs
# (default 3).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
bin=$(cd "$1" && pwd)
bench_scratch "${2:-}"
old_bin=$(bench_old_bin "${3:-}")
old_run=${4:-${VIN_BASELINE_RUN:-}}
corpus=$root/tests/corpus
sentence="mi klama le zarci le zdani le dargu le karce"
typed_runs=50
repeat=${REPEAT:-3}

now_ns() { date +%s%N; }

# Sentences: the separators .i and ni'o, plus one for every paragraph (line) that has words.
count_sentences() {
  tr -s ' \t\r' '\n\n\n' <"$1" | grep -cE '^\.?i$|^ni.o$' | awk -v p="$(grep -c '[a-z]' "$1")" '{print $1 + p}'
}

# Fails unless the translation file holds every word of the sample (the sentence, or the first
# line of a book that has words): proof that the run translated the text it was timed on.
check_output() {
  local out=$1 sample=$2 word
  [ -s "$out" ] || { echo "no translation in $out" >&2; exit 1; }
  for word in $sample; do
    word=${word//[^a-z\']/}
    [ -z "$word" ] && continue
    grep -qF -- "$word" "$out" || { echo "\"$word\" missing from $out" >&2; exit 1; }
  done
}

# Runs the command and adds its wall time to elapsed_ns; returns its status.
timed() {
  local start end status=0
  start=$(now_ns)
  "$@" || status=$?
  end=$(now_ns)
  elapsed_ns=$((elapsed_ns + end - start))
  return $status
}

# Runs vindrer3 under GNU time and sets peak_kb: the largest resident set among the programs it
# waited for. The wrapper costs a program start of its own, so a typed sentence is measured this
# way once more, untimed.
measure_peak() {
  peak_kb=-
  if [ -x /usr/bin/time ]; then
    local status=0
    /usr/bin/time -f '%M' -o rss.txt "$@" || status=$?
    peak_kb=$(tail -n 1 rss.txt)
    return $status
  fi
  "$@"
}

# A status of 1 is a text that did not parse everywhere, glossed all the same; more is a failure.
accept_status() {
  [ "$1" -le 1 ] || { echo "vindrer3 failed with status $1" >&2; exit 1; }
}

row() {  # label sentences words
  local ms wps
  ms=$(awk -v t="$elapsed_ns" -v s="$2" 'BEGIN {printf "%.3f", t / s / 1e6}')
  wps=$(awk -v t="$elapsed_ns" -v w="$3" 'BEGIN {printf "%.0f", w / (t / 1e9)}')
  printf '%-34s %10s %10s %12s %12s %10s\n' "$1" "$2" "$3" "$ms" "$wps" "$peak_kb"
}

# bench LABEL BIN RUN: every row for one build.
bench() {
  local label=$1 bin=$2 run=$3 status
  cd "$(bench_workdir "pipeline-$label" "$run")"

  elapsed_ns=0 peak_kb=-
  for ((k = 0; k < typed_runs; k++)); do
    rm -f typed.out
    status=0
    timed "$bin/vindrer3" o=typed.out <<<"$sentence"$'\n' >typed.screen 2>&1 || status=$?
    accept_status "$status"
    check_output typed.out "$sentence"
  done
  measure_peak "$bin/vindrer3" o=typed.out <<<"$sentence"$'\n' >typed.screen 2>&1 || true
  row "$label: one typed sentence (x$typed_runs)" "$typed_runs" $((9 * typed_runs))

  local book sentences words times lines single_lines
  for book in text-alice.txt text-prince.txt; do
    for times in 1 16; do
      # "fa'o" ends a text: the parser would read no further than the first copy.
      : >book.txt
      for ((k = 0; k < times; k++)); do
        if [ "$times" -gt 1 ]; then sed -E "s/(^|[[:space:]])fa'o([[:space:]]|\$)/\1\2/g" "$corpus/$book"; else cat "$corpus/$book"; fi >>book.txt
      done
      sentences=$(count_sentences book.txt)
      words=$(wc -w <book.txt)
      # The fastest of a few runs: one run on a busy machine says more about the machine than
      # about the pipeline. The peak memory comes from one more run under GNU time.
      local best=""
      for ((k = 0; k < repeat; k++)); do
        rm -f book.out
        elapsed_ns=0 status=0
        timed "$bin/vindrer3" book.txt o=book.out >book.screen 2>&1 || status=$?
        accept_status "$status"
        if [ -z "$best" ] || [ "$elapsed_ns" -lt "$best" ]; then best=$elapsed_ns; fi
      done
      elapsed_ns=$best peak_kb=-
      measure_peak "$bin/vindrer3" book.txt o=book.out >book.screen 2>&1 || true
      check_output book.out "$(grep -m 1 '[a-z]' book.txt)"
      lines=$(wc -l <book.out)
      if [ "$times" -eq 1 ]; then
        single_lines=$lines
      elif [ "$lines" -lt $((single_lines * (times - 1))) ]; then
        echo "$book x$times: $lines lines of translation, not $times times $single_lines" >&2
        exit 1
      fi
      row "$label: ${book%.txt}$([ "$times" -gt 1 ] && echo " x$times")" "$sentences" "$words"
    done
  done
  cd "$scratch"
}

printf '%-34s %10s %10s %12s %12s %10s\n' "input" "sentences" "words" "ms/sentence" "words/s" "peak KB"
bench now "$bin" "$(cd "$bin/../run" && pwd)"
if [ -n "$old_bin" ]; then
  bench before "$old_bin" "$(cd "${old_run:-$old_bin/../run}" && pwd)"
fi
