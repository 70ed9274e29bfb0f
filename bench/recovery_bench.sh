#!/usr/bin/env bash
# What recovery keeps of real text, a line at a time as `parser -l -f -t` reads it: for the two
# books, the reference examples and the later parser's suite, the lines that parse and the share
# of words without grammar (in a failed stretch or left out). With an older build (OLD_BIN_DIR
# or VIN_BASELINE_BIN) its figures stand beside, measured in the same run, and every line that
# parses there is checked to have exactly the same node table here ("changed" must be 0).
# A row counts only when the parser's output has one entry per input line.
# Usage: bench/recovery_bench.sh BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
bench_scratch "${2:-}"
old=$(bench_old_bin "${3:-}")
bin=$(cd "$bin" && pwd)
work=$(bench_workdir recovery "$bin/../run")

# words PARSER FILE OUT: the counts of recovery_words.awk; the node tables go to OUT.
words() {
  (cd "$work" && "$1" -l -f -t <"$2" >"$3" 2>/dev/null) || true
  local entries lines
  entries=$(grep -c $'^#line\t' "$3" || true)
  lines=$(awk 'END { print NR }' "$2")
  [ "$entries" = "$lines" ] || { echo "$(basename "$2"): $entries entries for $lines lines" >&2; exit 1; }
  awk -f "$here/recovery_words.awk" "$3"
}

row() {  # NAME LINES OK WORDS FAILED LEFTOUT
  awk -v n="$1" -v l="$2" -v ok="$3" -v w="$4" -v f="$5" -v o="$6" -v name="$7" 'BEGIN {
    printf "%-8s %-22s %5d of %5d lines parse   %6d words: %5d without grammar (%5.2f%%), %4d of them left out\n",
      n, name, ok, l, w, f + o, 100 * (f + o) / (w ? w : 1), o }'
}

for file in text-alice text-prince examples parser-suite-good; do
  text=$here/../tests/corpus/$file.txt
  read -r l ok w f o < <(words "$bin/parser" "$text" "$scratch/new.$file")
  row recovery "$l" "$ok" "$w" "$f" "$o" "$file"
  if [ -n "$old" ]; then
    read -r l ok w f o < <(words "$old/parser" "$text" "$scratch/old.$file")
    row before "$l" "$ok" "$w" "$f" "$o" "$file"
    # Each line's entry as one record; the ones that parse before must be the same now.
    changed=$(awk 'FNR == 1 { f++ } /^#line\t/ { key = $0 } { rec[f, key] = rec[f, key] $0 "\n" }
      END { n = 0; for (k in rec) { split(k, p, SUBSEP); if (p[1] == 1 && p[2] ~ /\tok\r?$/ &&
            rec[2, p[2]] != rec[k]) n++ } print n }' "$scratch/old.$file" "$scratch/new.$file")
    printf '%-8s %-22s %d lines that parse before have another node table now\n' changed "$file" "$changed"
  fi
done
