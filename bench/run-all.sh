#!/usr/bin/env bash
# Runs every benchmark of bench/ against the programs in BUILD/bin and prints their figures as
# one table: a section per program, a row per measurement.
set -uo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$build/bin" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vinbench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
printf '%s\n' "benchmark figures (machine: $(nproc) cores, $(uname -m))"
for script in "$root"/bench/*_bench.sh; do
  name=$(basename "$script" _bench.sh)
  printf '\n== %s\n' "$name"
  mkdir -p "$scratch/$name"
  if ! bash "$script" "$bin" "$scratch/$name"; then
    echo "   (benchmark $name failed)"
    status=1
  fi
done
exit $status
