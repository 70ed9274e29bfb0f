#!/usr/bin/env bash
# Speed and memory of the parser: words per second and peak resident memory for the reference
# examples parsed as one text and for a generated text of about 10 MB, and the start-up time of
# one short sentence (the pipeline starts the parser once per typed sentence).
# Usage: bench/parser_bench.sh BIN_DIR [SCRATCH_DIR]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
corpus="$here/../../shared/corpus"
scratch=${2:-}
if [ -z "$scratch" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi
mkdir -p "$scratch"
parser=$(cd "$bin" && pwd)/parser
[ -x "$parser" ] || { echo "no parser in $bin" >&2; exit 1; }

# The examples joined into one text. Lines with su (which erases the text before it) or fa'o
# (which ends it) are left out, so that the whole text is parsed.
if [ -f "$corpus/examples.txt" ]; then
  grep -v -E "(^|[ .])(su|fa'o)([ .]|$)" "$corpus/examples.txt" | sed 's/^/.i /' >"$scratch/examples.txt"
else
  echo "no ../shared/corpus: using a built-in sample" >&2
  printf '.i mi klama le zarci\n.i le zarci cu se klama mi\n.i mi djica lo nu do klama\n' \
    >"$scratch/examples.txt"
fi
# About 10 MB: the examples repeated.
: >"$scratch/big.txt"
while [ "$(stat -c %s "$scratch/big.txt")" -lt 10485760 ]; do
  cat "$scratch/examples.txt" "$scratch/examples.txt" "$scratch/examples.txt" "$scratch/examples.txt" >>"$scratch/big.txt"
done

measure() {
  local name=$1 file=$2
  local words bytes
  words=$(wc -w <"$file")
  bytes=$(stat -c %s "$file")
  /usr/bin/time -f "%e %U %M" -o "$scratch/time" "$parser" -f -t <"$file" >/dev/null 2>"$scratch/err" || true
  read -r wall user rss < <(tail -1 "$scratch/time")
  awk -v n="$name" -v w="$words" -v b="$bytes" -v t="$wall" -v u="$user" -v m="$rss" 'BEGIN {
    if (t < 0.001) t = 0.001; if (u < 0.001) u = 0.001;
    printf "%-22s %9d words %7.1f MB  %6.2f s  %9.0f words/s (%9.0f per CPU second)  peak %7.1f MB\n",
           n, w, b / 1048576, t, w / t, w / u, m / 1024 }'
}

# The examples text is small: time twenty runs and take the mean.
examples_mean() {
  local words start end runs=20
  words=$(wc -w <"$scratch/examples.txt")
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$parser" -f -t <"$scratch/examples.txt" >/dev/null 2>&1 || true; done
  end=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$scratch/time" "$parser" -f -t <"$scratch/examples.txt" >/dev/null 2>&1 || true
  awk -v w="$words" -v s="$start" -v e="$end" -v r="$runs" -v m="$(tail -1 "$scratch/time")" 'BEGIN {
    t = (e - s) / 1e9 / r;
    printf "%-22s %9d words            %6.4f s  %9.0f words/s (mean of %d runs)  peak %7.1f MB\n",
           "examples as one text", w, t, w / t, r, m / 1024 }'
}
examples_mean
measure "generated 10 MB text" "$scratch/big.txt"

# Start-up: the mean of many runs on one short sentence, less the same loop running cat (the
# cost of starting any program from the shell).
runs=500
echo "mi klama le zarci" >"$scratch/one.txt"
loop() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" <"$scratch/one.txt" >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs))
}
base=$(loop cat)
with=$(loop "$parser" -f -t)
awk -v b="$base" -v w="$with" 'BEGIN {
  printf "start-up and one sentence: %.2f ms per run (%.2f ms for cat; parser alone %.2f ms)\n",
         w / 1e6, b / 1e6, (w - b) / 1e6 }'
