#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for the given number of seconds
# (default 60). Exits non-zero when a target crashes, hangs or a sanitizer reports. JOBS caps
# the build's parallel jobs (default: every processor).
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

if ! command -v clang++ >/dev/null || ! [ -d /usr/lib/llvm-14/lib/clang ] ||
   ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  apt-get update -qq && apt-get install -y -qq clang libclang-rt-14-dev >/dev/null
fi

CXX=clang++ cmake -S "$root" -B "$build" -DVIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null

status=0
for target in "$build"/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "== $name: ${seconds}s"
  if ! (cd "$build" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 "$corpus" "${seeds[@]}" >"$build/$name.log" 2>&1); then
    echo "   FAILED, see $build/$name.log"; tail -20 "$build/$name.log"; status=1
  else
    grep -E '^Done|#[0-9]+.*DONE' "$build/$name.log" | tail -1 || true
  fi
done
exit $status
