# Shared by the benchmarks (sourced): the scratch directory, work directories holding the data
# files, peak memory of a run, and the older build a benchmark may time beside the new one.

# bench_scratch [DIR]: sets `scratch` to DIR (made if missing) or to a new temporary directory
# that is removed when the benchmark ends.
bench_scratch() {
  if [ -n "${1:-}" ]; then
    mkdir -p "$1"
    scratch=$(cd "$1" && pwd)
  else
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/vinbench.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
  fi
}

# bench_workdir NAME RUN_DIR: a fresh directory NAME in the scratch directory holding the data
# files of RUN_DIR (the build's run/), as the pipeline's programs expect; prints its path.
bench_workdir() {
  local dir=$scratch/$1
  rm -rf "$dir" && mkdir -p "$dir" && cp "$2"/* "$dir"/ && echo "$dir"
}

# bench_corpus_dir ROOT [DIR]: the corpus directory, DIR when given, else the repository's
# tests/corpus; prints its absolute path, or fails with a line when there is none.
bench_corpus_dir() {
  local corpus=${2:-$1/tests/corpus}
  [ -d "$corpus" ] || { echo "no corpus directory" >&2; return 2; }
  (cd "$corpus" && pwd)
}

# bench_peak_kb COMMAND...: runs the command (standard input passes through, output is dropped)
# and prints its peak resident memory in KiB.
bench_peak_kb() {
  /usr/bin/time -f %M -o "$scratch/.peak" "$@" >/dev/null 2>&1
  tail -n 1 "$scratch/.peak"
}

# bench_old_bin [DIR]: the bin directory of an older build to time beside this one, from DIR or
# VIN_BASELINE_BIN; prints nothing when there is none, and fails for a directory without programs.
bench_old_bin() {
  local dir=${1:-${VIN_BASELINE_BIN:-}}
  [ -n "$dir" ] || return 0
  [ -d "$dir" ] || { echo "no older build in $dir" >&2; return 1; }
  (cd "$dir" && pwd)
}
