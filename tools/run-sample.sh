#!/usr/bin/env bash
# Runs the pipeline on the shipped sample text in BUILD/run, where the build put the data files,
# and shows what a user sees: the formatted parse and the translation.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$build/bin" && pwd)
run=$(cd "$build/run" && pwd)
cd "$run"
if [ -x "$bin/vindrer3" ] && [ -x "$bin/parser" ] && [ -x "$bin/treeform" ] && [ -x "$bin/lexon3" ] &&
   [ -f "$root/data/sample.txt" ]; then
  cp "$root/data/sample.txt" sample.txt
  "$bin/vindrer3" sample.txt o=sample.out
  echo
  echo "== translation (sample.out)"
  cat sample.out
else
  # Until the whole pipeline exists: the formatter on a sample of bracketed parse text.
  "$bin/brakit" "$root/data/sample.brk" sample.fmt
  cat sample.fmt
fi
