#!/usr/bin/env bash
# Runs every benchmark of bench/ against the programs in BUILD/bin and prints their figures as
# one table: a section per program, a row per measurement. With VIN_BASELINE_BIN naming the bin
# directory of an older build, every benchmark times it beside this one in the same run.
set -uo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
bin=$(cd "$build/bin" && pwd)
bench_scratch ""

status=0
printf '%s\n' "benchmark figures (machine: $(nproc) cores, $(uname -m))"
printf '%-10s %s\n' "program" "measurement"
for script in "$root"/bench/*_bench.sh; do
  name=$(basename "$script" _bench.sh)
  mkdir -p "$scratch/$name"
  printf '%-10s %s\n' "----------" "------------------------------------------------------------"
  # Every row of a benchmark's own table, under the program's name in the first column.
  if ! bash "$script" "$bin" "$scratch/$name" 2>&1 | awk -v n="$name" 'NF { printf "%-10s %s\n", n, $0 }'; then
    printf '%-10s %s\n' "$name" "(benchmark failed)"
    status=1
  fi
done
exit $status
