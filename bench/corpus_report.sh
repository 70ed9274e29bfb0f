#!/usr/bin/env bash
# Corpus figures of the whole pipeline, a line (sentence or paragraph) at a time: how many lines
# the parser accepts, how many of those come out with at least one place annotation, and how many
# runs printed a failure report. The parser reads each file once, a text per line (-l). Usage:
# corpus_report.sh BIN_DIR [SCRATCH]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
bin=$(cd "$1" && pwd)
bench_scratch "${2:-}"
corpus=$root/tests/corpus
cd "$(bench_workdir corpus "$bin/../run")"

printf '%-24s %8s %8s %12s %9s\n' "corpus" "lines" "parsed" "annotated" "failures"
for name in examples.txt parser-suite-good.txt text-alice.txt text-prince.txt; do
  lines=0 parsed=0 annotated=0 failures=0 number=0
  # Which lines parse, from one run of the parser over the whole file (-l: a text per line).
  declare -A ok=()
  while IFS=$'\t' read -r mark n status; do
    [ "$mark" = "#line" ] && [ "${status%$'\r'}" = "ok" ] && ok[$n]=1
  done < <("$bin/parser" -l -f -t <"$corpus/$name" 2>/dev/null)
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    [[ "$line" =~ [a-z] ]] || continue
    lines=$((lines + 1))
    [ -n "${ok[$number]:-}" ] || continue
    printf '%s\n' "$line" >line.txt
    parsed=$((parsed + 1))
    "$bin/vindrer3" line.txt o=line.out '*' >screen.txt 2>&1
    grep -qE 'File error|Runtime error|FATAL ERROR|DosErr=' screen.txt && failures=$((failures + 1))
    grep -q -- '-[0-9]*\*' 'vintemp.g$2' && annotated=$((annotated + 1))
  done <"$corpus/$name"
  printf '%-24s %8d %8d %12d %9d\n' "$name" "$lines" "$parsed" "$annotated" "$failures"
done
