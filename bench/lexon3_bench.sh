#!/usr/bin/env bash
# Speed and memory of the word translator lexon3 with full-size fixture dictionaries (650
# structure words, 1397 root predicates under 2000 keys, 594 MAHOGRI compounds, 4300 combining
# forms): start-up on an empty parse, then throughput on generated formatted parses of about
# 10 MB and 2.5 MB in formats 2 and 1, then with the system's own dictionaries the start cost on
# one sentence and the throughput on real text: a book of the corpus repeated 16 times, made
# into a formatted parse once by the pipeline's parser, treeform and brakit. The data files are
# mapped and looked up in place, and the answer caches are bounded, so the peak memory should
# be about the same for every size. With OLD_BIN_DIR (an older build) both are timed in the same
# run, side by side, and their outputs must be the same bytes. Every timed run is checked to
# have written the translation it claims to time.
# Usage: bench/lexon3_bench.sh BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]
# (the older build can also be named by VIN_BASELINE_BIN; an empty SCRATCH_DIR is a fresh one)
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [SCRATCH_DIR [OLD_BIN_DIR]]}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
bench_scratch "${2:-}"
old=$(bench_old_bin "${3:-}")
bin=$(cd "$bin" && pwd)
lexon3=$bin/lexon3
vindict=$bin/vindict
[ -x "$lexon3" ] || { echo "no lexon3 in $bin" >&2; exit 1; }
if [ -n "$old" ]; then
  old=$(cd "$old" && pwd)
  [ -x "$old/lexon3" ] || { echo "no lexon3 in $old" >&2; exit 1; }
fi
[ -x "$vindict" ] || { echo "no vindict in $bin" >&2; exit 1; }
cd "$scratch"
"$vindict" fixture . >/dev/null

peak_rss() { bench_peak_kb "$@"; }

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

: >empty.txt
# A run made what it claims when its output holds whole blocks (the shown rows and a blank
# line, 80 bytes a line with CR LF) and, for a parse, at least one block per 4 KB of input.
check_output() {
  local out=$1 input_bytes=$2 rows=$3
  local bytes lines
  bytes=$(stat -c %s "$out")
  lines=$((bytes / 80))
  if [ $((bytes % 80)) -ne 0 ] || [ $((lines % (rows + 1))) -ne 0 ] ||
    [ $((lines / (rows + 1))) -lt $((input_bytes / 4096)) ]; then
    echo "lexon3 wrote no whole translation into $out ($bytes bytes)" >&2
    exit 1
  fi
}

for b in "$lexon3" ${old:+"$old/lexon3"}; do
  startup=$(seconds "$b" i=empty.txt o=empty.out)
  [ -f empty.out ] && [ ! -s empty.out ] || { echo "$b made no empty translation" >&2; exit 1; }
  printf 'start-up (empty parse) %s: %s s, peak RSS %s KiB\n' "$b" "$startup" \
    "$(peak_rss "$b" i=empty.txt o=empty.out)"
done
echo

printf '%-14s %10s %10s %10s %14s %10s %10s\n' "input" "bytes" "seconds" "MB/s" "peak RSS KiB" \
  "old s" "old MB/s"
for run in "10 0 -f2 3" "2.5 0 -f2 3" "10 1 -f1 4" "2.5 1 -f1 4"; do
  set -- $run
  mb=$1 numbered=$2 format=$3 rows=$4
  awk -v mb="$mb" -v numbered="$numbered" -v seed=1 -f "$here/lexon3_parse.awk" \
    fixture-cmavo.tsv fixture-gismu.tsv fixture-rafsi.tsv >parse.txt
  bytes=$(stat -c %s parse.txt)
  t=$(seconds "$lexon3" i=parse.txt o=parse.out "$format" -p)
  check_output parse.out "$bytes" "$rows"
  rss=$(peak_rss "$lexon3" i=parse.txt o=parse.out "$format" -p)
  ot="" orate=""
  if [ -n "$old" ]; then
    ot=$(seconds "$old/lexon3" i=parse.txt o=old.out "$format" -p)
    cmp -s parse.out old.out || { echo "the two builds translate $mb MB $format differently" >&2; exit 1; }
    orate=$(awk -v b="$bytes" -v t="$ot" 'BEGIN { printf "%.1f", (b / 1048576) / t }')
  fi
  awk -v name="$mb MB $format" -v b="$bytes" -v t="$t" -v r="$rss" -v ot="$ot" -v orate="$orate" 'BEGIN {
    printf "%-14s %10d %10.3f %10.1f %14s %10s %10s\n", name, b, t, (b / 1048576) / t, r, ot, orate }'
  rm -f parse.txt parse.out old.out
done

# Real text: the book 16 times over ("fa'o" would end the parser's text after the first copy).
root=$(cd "$here/.." && pwd)
run_data=$bin/../run
book=$root/tests/corpus/text-alice.txt
for p in parser treeform brakit; do [ -x "$bin/$p" ] || { echo "no $p in $bin" >&2; exit 1; }; done
[ -d "$run_data" ] && [ -f "$book" ] || { echo "no dictionaries in $run_data or no $book" >&2; exit 1; }
mkdir -p real && cd real
cp "$run_data"/* .

# Start cost on one typed sentence with the system's own dictionaries, writing to a pipe as
# vingloss runs it: the median of 101 paired runs of each build and of /bin/true, taken in turn
# so that all meet the same load.
echo "mi klama le zarci" | "$bin/parser" -f -t >'vintemp.g$1' 2>/dev/null
"$bin/treeform" 'i=vintemp.g$1' 'o=vintemp.g$2' --no-dumps >/dev/null 2>&1
"$bin/brakit" 'vintemp.g$2' sentence.txt -n >/dev/null
rm -f vintemp.*
python3 - "$lexon3" "${old:+$old/lexon3}" <<'PY'
import statistics, subprocess, sys, time
builds = [("now", sys.argv[1])] + ([("old", sys.argv[2])] if sys.argv[2] else [])
def run(cmd):
    start = time.perf_counter()
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
    return time.perf_counter() - start, out
times = {name: [] for name, _ in builds + [("true", "/bin/true")]}
outputs = {}
for _ in range(101):
    for name, lexon3 in builds:
        seconds, outputs[name] = run([lexon3, "i=sentence.txt"])
        times[name].append(seconds)
    times["true"].append(run(["/bin/true"])[0])
for name, _ in builds:
    if b"market" not in outputs[name]:
        sys.exit("lexon3 (%s) did not translate the sentence it is timed on" % name)
if len(set(outputs.values())) != 1:
    sys.exit("the two builds translate the sentence differently")
true_ms = statistics.median(times["true"]) * 1000
cells = ["%s %.2f ms (%.1fx /bin/true)" % (name, statistics.median(times[name]) * 1000,
         statistics.median(times[name]) * 1000 / true_ms) for name, _ in builds]
print("one sentence (median of 101): " + ", ".join(cells) + ", /bin/true %.2f ms" % true_ms)
PY

for ((k = 0; k < 16; k++)); do
  sed -E "s/(^|[[:space:]])fa'o([[:space:]]|\$)/\1\2/g" "$book"
done >book.txt
"$bin/parser" -f -t <book.txt >'vintemp.g$1' 2>/dev/null || true
"$bin/treeform" 'i=vintemp.g$1' 'o=vintemp.g$2' >/dev/null 2>&1 || true
"$bin/brakit" 'vintemp.g$2' parse.txt >/dev/null
rm -f vintemp.* vindebug.*
bytes=$(stat -c %s parse.txt)
[ "$bytes" -gt 1000000 ] || { echo "the pipeline made no formatted parse of the book" >&2; exit 1; }
t=$(seconds "$lexon3" i=parse.txt o=parse.out -f2 -p)
check_output parse.out "$bytes" 3
grep -qF "alis" parse.out || { echo "the book's translation lacks its words" >&2; exit 1; }
rss=$(peak_rss "$lexon3" i=parse.txt o=parse.out -f2 -p)
ot="" orate=""
if [ -n "$old" ]; then
  ot=$(seconds "$old/lexon3" i=parse.txt o=old.out -f2 -p)
  cmp -s parse.out old.out || { echo "the two builds translate the book differently" >&2; exit 1; }
  orate=$(awk -v b="$bytes" -v t="$ot" 'BEGIN { printf "%.1f", (b / 1048576) / t }')
fi
awk -v name="alice x16 -f2" -v b="$bytes" -v t="$t" -v r="$rss" -v ot="$ot" -v orate="$orate" 'BEGIN {
  printf "%-14s %10d %10.3f %10.1f %14s %10s %10s\n", name, b, t, (b / 1048576) / t, r, ot, orate }'
cd .. && rm -rf real
