#!/usr/bin/env bash
# Speed and memory of the line formatter brakit on a large bracketed parse text (about 50 MB)
# and on a quarter of it: throughput in MB/s and peak resident memory. The work line is
# bounded, so the memory should be the same for both and the time a quarter for the quarter.
# Usage: bench/brakit_bench.sh BIN_DIR [SCRATCH_DIR]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
scratch=${2:-}
if [ -z "$scratch" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi
mkdir -p "$scratch"
brakit=$(cd "$bin" && pwd)/brakit
[ -x "$brakit" ] || { echo "no brakit in $bin" >&2; exit 1; }

# Peak resident memory of one run, in KiB: GNU time where it is installed, else the
# children's usage as Python's resource module reports it.
peak_rss() {
  if /usr/bin/time -f %M true >/dev/null 2>&1; then
    /usr/bin/time -f %M -o "$scratch/rss" "$@" >/dev/null && cat "$scratch/rss"
  elif command -v python3 >/dev/null; then
    python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
  else
    echo "n/a"
  fi
}

printf '%-10s %10s %10s %10s %14s\n' "input" "bytes" "seconds" "MB/s" "peak RSS KiB"
for mb in 50 12.5; do
  input="$scratch/bench-$mb.brk"
  awk -v mb="$mb" -v seed=1 -f "$here/brakit_text.awk" >"$input"
  bytes=$(stat -c %s "$input")
  cd "$scratch"
  start=$(date +%s.%N)
  "$brakit" "bench-$mb.brk" "bench-$mb.fmt"
  end=$(date +%s.%N)
  rss=$(peak_rss "$brakit" "bench-$mb.brk" "bench-$mb.fmt")
  cd - >/dev/null
  awk -v name="$mb MB" -v b="$bytes" -v s="$start" -v e="$end" -v r="$rss" 'BEGIN {
    t = e - s; printf "%-10s %10d %10.3f %10.1f %14s\n", name, b, t, (b / 1048576) / t, r }'
  rm -f "$input" "$scratch/bench-$mb.fmt"
done
