#!/usr/bin/env bash
# Writes vingloss's outputs (text, JSON and HTML, with the options that change them) for the whole
# corpus into OUT_DIR, so that a change to vingloss meant to keep its output can be proved
# byte-identical:   bench/gloss_outputs.sh BIN_DIR OUT_DIR [CORPUS_DIR]   then   diff -r OLD NEW
# Each corpus file goes through as one text, and the reference examples also a line at a time
# (each line its own input, many to a run), as the web page and short texts see them.
set -uo pipefail
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
corpus=$(bench_corpus_dir "$root" "${3:-}") || exit 2
bench_scratch ""
work=$(bench_workdir gloss-outputs "$bin/../run")
cd "$work"
export VINDRER_DATA=$bin/../run

run() {  # run DEST NAME ARGS...: standard output, standard error and the status, kept apart
  local dest=$1 name=$2
  shift 2
  "$bin/vingloss" "$@" >"$dest/$name.out" 2>"$dest/$name.err"
  echo "status $?" >>"$dest/$name.err"
}

for path in "$corpus"/*.txt; do
  name=$(basename "$path" .txt)
  dest=$out/$name
  mkdir -p "$dest"
  # Lines that erase or end the text would cut the rest of a file; they run in the per-line pass.
  grep -v -E "(^|[ .])(su|sa|fa'o)([ .]|$)" "$path" >text.txt
  run "$dest" text text.txt
  for opts in "--numbers" "--format=3" "--terminators" "--punctuation" "--sentence-blocks"; do
    run "$dest" "text$(echo "$opts" | tr -d ' -=')" $opts text.txt
  done
  run "$dest" json --json text.txt
  # The records do not depend on the layout: every layout option gives the same analysis.
  run "$dest" json-layout --json --numbers --punctuation --format=3 --sentence-blocks text.txt
  run "$dest" html --html text.txt
  run "$dest" html-terminators --html --terminators text.txt
done

if [ -f "$corpus/examples.txt" ]; then
  dest=$out/examples-by-line
  mkdir -p "$dest" lines
  n=0
  while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    [[ "$line" =~ [a-z] ]] || continue
    printf '%s\n' "$line" >"lines/$(printf '%05d' "$n").txt"
  done <"$corpus/examples.txt"
  (cd lines && ls) | split -l 400 - chunk.
  for chunk in chunk.*; do
    files=$(sed 's|^|lines/|' "$chunk")
    run "$dest" "json-${chunk#chunk.}" --json $files
    run "$dest" "html-${chunk#chunk.}" --html $files
    run "$dest" "text-${chunk#chunk.}" $files
  done
fi
echo "vingloss outputs of $(ls "$out" | wc -l) corpus sets in $out"
