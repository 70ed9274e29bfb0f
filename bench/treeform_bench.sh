#!/usr/bin/env bash
# Speed and memory of the tree-rule analyser treeform on node tables of 10^4, 10^5 and 10^6
# nodes of many nested sentences under one root, and on two deep shapes of 10^6 nodes: groups
# nested along one branch, and chains of look-ahead nodes. The tree lives in the node file,
# so peak resident memory should not grow with the table, and the time should grow in
# proportion to it.
# Usage: bench/treeform_bench.sh BIN_DIR [SCRATCH_DIR]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
scratch=${2:-}
if [ -z "$scratch" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi
mkdir -p "$scratch"
treeform=$(cd "$bin" && pwd)/treeform
[ -x "$treeform" ] || { echo "no treeform in $bin" >&2; exit 1; }
cp "$here/../treerules/testdata/gramrule.txt" "$scratch/gramrule.txt"

printf '%-10s %9s %10s %9s %12s %14s\n' "shape" "nodes" "seconds" "us/node" "output KB" "peak RSS KiB"
run() {
  local shape=$1 nodes=$2
  awk -v nodes="$nodes" -v shape="$shape" -f "$here/treeform_nodes.awk" >"$scratch/vintemp.g\$1"
  local lines
  lines=$(wc -l <"$scratch/vintemp.g\$1")
  cd "$scratch"
  local start end rss
  start=$(date +%s.%N)
  if /usr/bin/time -f %M true >/dev/null 2>&1; then
    /usr/bin/time -f %M -o rss "$treeform" 'i=vintemp.g$1' 'o=vintemp.g$2' >screen.txt
    rss=$(cat rss)
  else
    "$treeform" 'i=vintemp.g$1' 'o=vintemp.g$2' >screen.txt
    rss=n/a
  fi
  end=$(date +%s.%N)
  if [ -s screen.txt ]; then echo "treeform reported:"; cat screen.txt; exit 1; fi
  local kb
  kb=$(( $(stat -c %s 'vintemp.g$2') / 1024 ))
  awk -v shape="$shape" -v n="$lines" -v s="$start" -v e="$end" -v kb="$kb" -v rss="$rss" \
    'BEGIN { printf "%-10s %9d %10.2f %9.2f %12d %14s\n", shape, n, e - s, (e - s) * 1e6 / n, kb, rss }'
  cd - >/dev/null
}
run sentences 10000
run sentences 100000
run sentences 1000000
run nesting 1000000
run lookahead 1000000
