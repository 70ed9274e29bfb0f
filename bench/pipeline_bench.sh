#!/usr/bin/env bash
# The whole pipeline as a user meets it: vindrer3 in file mode on one typed sentence (five
# program starts, data loading, the work files) and on each of the two books of the shared
# corpus. Prints wall time per sentence and words per second.
set -euo pipefail
bin=$(cd "$1" && pwd)
scratch=${2:-$(mktemp -d)}
root=$(cd "$(dirname "$0")/.." && pwd)
run=$(cd "$bin/../run" && pwd)
corpus=$root/../shared/corpus

work=$scratch/pipeline
rm -rf "$work" && mkdir -p "$work"
cp "$run"/* "$work"/
cd "$work"

now_ns() { date +%s%N; }

# Sentences: the separators .i and ni'o, plus one for every paragraph (line) that has words.
count_sentences() {
  tr -s ' \t\r' '\n\n\n' <"$1" | grep -cE '^\.?i$|^ni.o$' | awk -v p="$(grep -c '[a-z]' "$1")" '{print $1 + p}'
}

printf '%-26s %10s %10s %14s %12s\n' "input" "sentences" "words" "ms/sentence" "words/s"

echo "mi klama le zarci le zdani le dargu le karce" >one.txt
runs=50
start=$(now_ns)
for ((k = 0; k < runs; k++)); do "$bin/vindrer3" one.txt o=one.out >/dev/null; done
end=$(now_ns)
ms=$(awk -v t=$((end - start)) -v r=$runs 'BEGIN {printf "%.2f", t / r / 1e6}')
wps=$(awk -v t=$((end - start)) -v r=$runs 'BEGIN {printf "%.0f", 9 * r / (t / 1e9)}')
printf '%-26s %10s %10s %14s %12s\n' "one typed sentence (x$runs)" 1 9 "$ms" "$wps"

for book in text-alice.txt text-prince.txt; do
  if [ ! -f "$corpus/$book" ]; then
    printf '%-26s %s\n' "$book" "(corpus not present, skipped)"
    continue
  fi
  cp "$corpus/$book" book.txt
  sentences=$(count_sentences book.txt)
  words=$(wc -w <book.txt)
  start=$(now_ns)
  "$bin/vindrer3" book.txt o=book.out >book.screen 2>&1
  end=$(now_ns)
  ms=$(awk -v t=$((end - start)) -v s="$sentences" 'BEGIN {printf "%.3f", t / s / 1e6}')
  wps=$(awk -v t=$((end - start)) -v w="$words" 'BEGIN {printf "%.0f", w / (t / 1e9)}')
  printf '%-26s %10s %10s %14s %12s\n' "$book" "$sentences" "$words" "$ms" "$wps"
done
