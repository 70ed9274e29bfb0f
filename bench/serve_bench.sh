#!/usr/bin/env bash
# vingloss --serve under load: 2,000 mixed requests (texts glossed by GET and POST, the bare
# form, unknown pages, other methods, bad encodings, garbage), 50 at once, while 100 sockets
# each send a byte a second. Prints for the normal requests (a text glossed) p50, p99 and the
# slowest time in ms, how many got 503 Busy (four runs at once is the server's limit), requests
# that got no answer in 5 s, wrong answers, the server's resident memory after the first tenth
# of the run, at its end and at its peak (KB), and the work directories left in its TMPDIR.
# Also the start of a one-sentence run and of `vingloss --version` against /bin/true.
#
#   serve_bench.sh BIN_DIR [SCRATCH] [OLD_BIN_DIR]
#
# With an older build (or VIN_BASELINE_BIN) both are measured in the same run. A row fails when
# an answer of status 200 lacks the gloss of its text.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
bin=$(cd "$1" && pwd)
bench_scratch "${2:-}"
old_bin=$(bench_old_bin "${3:-}")
requests=${REQUESTS:-2000}
starts=${STARTS:-200}

now_ns() { date +%s%N; }
server_pid=""
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null; [ -n "${2:-}" ] || rm -rf "$scratch"' EXIT

# Microseconds per start of the command, over $starts runs.
per_start() {
  local start end i
  start=$(now_ns)
  for ((i = 0; i < starts; i++)); do "$@" </dev/null >/dev/null 2>&1 || true; done
  end=$(now_ns)
  echo $(((end - start) / starts / 1000))
}

load_row() {
  local label=$1 vingloss=$2/vingloss data=$3 tmp=$scratch/$1-tmp port="" pid i figures
  mkdir -p "$tmp"
  TMPDIR=$tmp VINDRER_DATA=$data "$vingloss" --serve --port=0 >/dev/null 2>"$scratch/$label.err" &
  pid=$!
  server_pid=$pid
  for ((i = 0; i < 100; i++)); do
    [ -z "$port" ] || break
    sleep 0.05
    port=$(grep -o '127\.0\.0\.1:[0-9]*' "$scratch/$label.err" | head -1 | cut -d: -f2 || true)
  done
  [ -n "$port" ] || { kill "$pid"; echo "$label: the server did not start" >&2; return 1; }
  if ! figures=$(python3 "$root/bench/serve_load.py" "$port" "$pid" "$tmp" "$requests" 50 100); then
    kill "$pid"; wait "$pid" || true
    echo "$label: wrong answers" >&2
    return 1
  fi
  kill -INT "$pid"; wait "$pid" || true
  server_pid=""
  printf '%-8s %s\n' "$label" "$figures"
}

start_row() {
  local label=$1 vingloss=$2/vingloss data=$3 true_us version_us sentence_us
  true_us=$(per_start /bin/true)
  version_us=$(per_start "$vingloss" --version)
  # One sentence through the whole pipeline; checked once for its output.
  echo "mi klama" | VINDRER_DATA=$data "$vingloss" | grep -qi "goer" ||
    { echo "$label: vingloss made no gloss" >&2; return 1; }
  sentence_us=$(STARTS=$((starts / 4)) per_start sh -c "echo mi klama | VINDRER_DATA=$data $vingloss")
  printf '%-8s %10s %12s %8.1fx %14s\n' "$label" "$true_us" "$version_us" \
    "$(awk -v a="$version_us" -v b="$true_us" 'BEGIN {print a / b}')" "$sentence_us"
}

data=$(cd "$bin/../run" && pwd)
printf '%-8s %6s %8s %8s %8s %6s %8s %6s %10s %10s %10s %5s\n' build normal p50ms p99ms maxms \
  busy noanswer wrong rss10%KB rssendKB peakKB dirs
[ -z "$old_bin" ] || load_row before "$old_bin" "$(cd "$old_bin/../run" && pwd)"
load_row after "$bin" "$data"
printf '%-8s %10s %12s %9s %14s\n' build true_us version_us ratio sentence_us
[ -z "$old_bin" ] || start_row before "$old_bin" "$(cd "$old_bin/../run" && pwd)"
start_row after "$bin" "$data"
