#!/usr/bin/env bash
# Speed and memory of the tree-rule analyser treeform on node tables of 10^4, 10^5 and 10^6
# nodes of many nested sentences under one root, on two deep shapes of 10^6 nodes: groups
# nested along one branch, and chains of look-ahead nodes, and on the node table the parser
# makes of the book tests/corpus/text-alice.txt with the real rule file (when BIN_DIR has the
# parser and its run directory). The records live in a cache of fixed size, so peak resident
# memory should stop growing once the files outgrow it, and the time should grow in proportion
# to the table. Each row is the fastest of REPEAT runs (default 3), since one run on a busy
# machine says more about the machine than about the program. The book also runs 16 times over
# as one text, and every table also with the tree in memory (--in-memory: rows "memory", which
# write no node file or text store) and read from standard input as a pipeline gives it (i=- with
# --in-memory: rows "stdin"); the disk column is the most the run's work files took.
# Every run is checked for its whole output: the node file holds one record per node (and
# record 0), each dump a line per node under its header, and the bracketed text ends the tree;
# the runs in memory must leave the same bracketed text and dumps as the run on files.
# With OLD_BIN_DIR (an older build) each table runs through both, side by side, and the two
# runs must leave the same bytes in every file. An empty SCRATCH_DIR means a temporary one.
# Usage: bench/treeform_bench.sh BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
bench_scratch "${2:-}"
old=$(bench_old_bin "${3:-}")
treeform=$(cd "$bin" && pwd)/treeform
[ -x "$treeform" ] || { echo "no treeform in $bin" >&2; exit 1; }
if [ -n "$old" ]; then
  oldform=$(cd "$old" && pwd)/treeform
  [ -x "$oldform" ] || { echo "no treeform in $old" >&2; exit 1; }
fi
repeat=${REPEAT:-3}
cp "$here/../treerules/testdata/gramrule.txt" "$scratch/gramrule.txt"
files=('vintemp.g$2' 'vintemp.g$a' 'vintemp.g$b' 'vindebug.1$s' 'vindebug.2$b' 'vindebug.3$s')

printf '%-10s %-10s %9s %10s %9s %12s %14s %12s\n' "shape" "build" "nodes" "seconds" "us/node" \
  "output KB" "peak RSS KiB" "work KiB"
# Runs one build on the node table in the scratch directory and prints its row; `medium` is
# files, memory or stdin (the table on standard input, the tree in memory).
timed() {
  local label=$1 program=$2 shape=$3 lines=$4 medium=$5
  cd "$scratch"
  local start end rss best="" bestRss=n/a k
  local params=('i=vintemp.g$1' 'o=vintemp.g$2')
  [ "$medium" = files ] || params+=(--in-memory)
  [ "$medium" = stdin ] && params[0]='i=-'
  [ "$medium" = files ] || label=$label-$medium
  for ((k = 0; k < repeat; k++)); do
    rm -f "${files[@]}"
    start=$(date +%s.%N)
    if /usr/bin/time -f %M true >/dev/null 2>&1; then
      /usr/bin/time -f %M -o rss "$program" "${params[@]}" <'vintemp.g$1' >screen.txt
      rss=$(cat rss)
    else
      "$program" "${params[@]}" <'vintemp.g$1' >screen.txt
      rss=n/a
    fi
    end=$(date +%s.%N)
    if [ -s screen.txt ]; then echo "treeform ($label) reported:"; cat screen.txt; exit 1; fi
    local took
    took=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    if [ -z "$best" ] || awk -v a="$took" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$took
      bestRss=$rss
    fi
  done
  local records dump work=0
  if [ "$medium" = files ]; then
    records=$(( $(stat -c %s 'vintemp.g$a') / 166 ))
    [ "$records" -eq $((lines + 1)) ] || { echo "$label: node file of $records records for $lines nodes" >&2; exit 1; }
    work=$(( ($(stat -c %s 'vintemp.g$a') + $(stat -c %s 'vintemp.g$b')) / 1024 ))
  elif [ -e 'vintemp.g$a' ] || [ -e 'vintemp.g$b' ]; then
    echo "$label: work files written with the tree in memory" >&2; exit 1
  fi
  for dump in 'vindebug.1$s' 'vindebug.2$b' 'vindebug.3$s'; do
    [ "$(wc -l <"$dump")" -eq $((lines + 1)) ] || { echo "$label: $dump is not whole" >&2; exit 1; }
  done
  tail -c 3 'vintemp.g$2' | grep -q ')' || { echo "$label: the bracketed text does not end the tree" >&2; exit 1; }
  local kb
  kb=$(( $(stat -c %s 'vintemp.g$2') / 1024 ))
  awk -v shape="$shape" -v label="$label" -v n="$lines" -v t="$best" -v kb="$kb" \
    -v rss="$bestRss" -v work="$work" 'BEGIN { printf "%-10s %-10s %9d %10.3f %9.3f %12d %14s %12d\n",
      shape, label, n, t, t * 1e6 / n, kb, rss, work }'
  cd - >/dev/null
}
# The bracketed text and dumps of the run just made against those of the run on files in ref/.
same_as_files() {
  local shape=$1 label=$2 f
  for f in 'vintemp.g$2' 'vindebug.1$s' 'vindebug.2$b' 'vindebug.3$s'; do
    cmp -s "$scratch/$f" "$scratch/ref/$f" || { echo "$shape: $f of $label differs from the run on files" >&2; exit 1; }
  done
}
# Times both builds on the node table in the scratch directory and compares what they left.
compare() {
  local shape=$1 lines
  lines=$(wc -l <"$scratch/vintemp.g\$1")
  if [ -n "$old" ]; then
    timed old "$oldform" "$shape" "$lines" files
    mkdir -p "$scratch/old"
    for f in "${files[@]}"; do mv "$scratch/$f" "$scratch/old/$f"; done
  fi
  timed new "$treeform" "$shape" "$lines" files
  if [ -n "$old" ]; then
    for f in "${files[@]}"; do
      cmp -s "$scratch/$f" "$scratch/old/$f" || { echo "$shape: $f differs from the old build's" >&2; exit 1; }
    done
  fi
  mkdir -p "$scratch/ref"
  for f in "${files[@]}"; do mv "$scratch/$f" "$scratch/ref/$f"; done
  timed new "$treeform" "$shape" "$lines" memory
  same_as_files "$shape" memory
  timed new "$treeform" "$shape" "$lines" stdin
  same_as_files "$shape" stdin
}
run() {
  local shape=$1 nodes=$2
  awk -v nodes="$nodes" -v shape="$shape" -f "$here/treeform_nodes.awk" >"$scratch/vintemp.g\$1"
  compare "$shape"
}
# The book as the corpus report feeds it to the parser: without the lines that erase or end
# text, TIMES times over as one text.
book() {
  local times=$1 parser=$(cd "$bin" && pwd)/parser rules=$bin/../run/gramrule.txt k
  [ -x "$parser" ] && [ -f "$rules" ] || { echo "alice: no parser or rule file in $bin, row skipped"; return; }
  grep -v -E "(^|[ .])(su|sa|fa'o)([ .]|$)" "$here/../tests/corpus/text-alice.txt" >"$scratch/book.txt"
  for ((k = 0; k < times; k++)); do cat "$scratch/book.txt"; done |
    (cd "$scratch" && "$parser" -f -t >'vintemp.g$1' 2>/dev/null) || true
  cp "$rules" "$scratch/gramrule.txt"
  compare "alice${times}x"
  cp "$here/../treerules/testdata/gramrule.txt" "$scratch/gramrule.txt"
}
book 1
book 16
run sentences 10000
run sentences 100000
run sentences 1000000
run nesting 1000000
run lookahead 1000000
