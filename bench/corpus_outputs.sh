#!/usr/bin/env bash
# Writes every output file of every program of the pipeline, for the whole corpus, into OUT_DIR,
# so that a change meant to keep the output (speed, structure) can be proved byte-identical:
#   bench/corpus_outputs.sh BIN_DIR OUT_DIR [CORPUS_DIR]   then   diff -r OLD_DIR NEW_DIR
# Each corpus file runs through each stage as one text (parser, treeform with its work files and
# dumps, brakit with and without numbering, lexon3 in every format and option), and the reference
# examples also a line at a time through vindrer3, as a user types them.
set -uo pipefail
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
corpus=$(bench_corpus_dir "$root" "${3:-}") || exit 2
bench_scratch ""
cd "$(bench_workdir outputs "$bin/../run")"

for path in "$corpus"/*.txt; do
  name=$(basename "$path" .txt)
  dest=$out/$name
  mkdir -p "$dest"
  # Lines that erase or end the text would cut the rest of a file; they run in the per-line pass.
  grep -v -E "(^|[ .])(su|sa|fa'o)([ .]|$)" "$path" >text.txt
  "$bin/parser" -f -t <text.txt >'vintemp.g$1' 2>"$dest/parser.err"
  echo "status $?" >>"$dest/parser.err"
  cp 'vintemp.g$1' "$dest/nodes.tsv"
  "$bin/parser" -f <text.txt >"$dest/tree.txt" 2>/dev/null
  "$bin/parser" <text.txt >"$dest/tree-bare.txt" 2>/dev/null
  "$bin/treeform" 'i=vintemp.g$1' 'o=vintemp.g$2' >"$dest/treeform.screen" 2>&1
  echo "status $?" >>"$dest/treeform.screen"
  for f in 'vintemp.g$2' 'vintemp.g$a' 'vintemp.g$b' 'vindebug.1$s' 'vindebug.2$b' 'vindebug.3$s'; do
    [ -f "$f" ] && cp "$f" "$dest/treeform.$(echo "$f" | tr '$' '_')"
  done
  "$bin/brakit" 'vintemp.g$2' 'vintemp.g$3' -n >"$dest/brakit.screen" 2>&1
  "$bin/brakit" 'vintemp.g$2' 'vintemp.g$4' >>"$dest/brakit.screen" 2>&1
  cp 'vintemp.g$3' "$dest/formatted.txt"
  cp 'vintemp.g$4' "$dest/formatted-numbered.txt"
  for opts in "-f2" "-f3" "-f2 -e" "-f2 -b" "-f2 -p" "-f3 -p -e -b"; do
    tag=$(echo "$opts" | tr -d ' -')
    "$bin/lexon3" 'i=vintemp.g$3' "o=lexon3.out" $opts >"$dest/lexon3-$tag.screen" 2>&1
    cp lexon3.out "$dest/lexon3-$tag.out"
  done
  "$bin/lexon3" 'i=vintemp.g$4' "o=lexon3.out" -f1 -p >"$dest/lexon3-f1p.screen" 2>&1
  cp lexon3.out "$dest/lexon3-f1p.out"
  # The word records and the places derived from compounds' parts, as vingloss asks for them.
  "$bin/lexon3" 'i=vintemp.g$3' "o=lexon3.out" r=lexon3.rec -d >"$dest/lexon3-d.screen" 2>&1
  cp lexon3.out "$dest/lexon3-d.out"
  cp lexon3.rec "$dest/lexon3-d.rec"
  rm -f vintemp.* vindebug.* lexon3.out lexon3.rec
done

# The reference examples a line at a time, through the front end and the batch interpreter.
dest=$out/examples-by-line
mkdir -p "$dest"
if [ -f "$corpus/examples.txt" ]; then
  n=0
  while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    [[ "$line" =~ [a-z] ]] || continue
    printf '%s\n' "$line" >line.txt
    "$bin/vindrer3" line.txt o=line.out >screen.txt 2>&1
    { echo "== $n"; cat screen.txt; [ -f line.out ] && cat line.out; } >>"$dest/vindrer3.txt"
    rm -f line.out
  done <"$corpus/examples.txt"
fi
echo "outputs of $(ls "$out" | wc -l) corpus files in $out"
