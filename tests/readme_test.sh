#!/usr/bin/env bash
# The README's example commands, run exactly as written, must give what the README shows.
# Usage: readme_test.sh SOURCE_DIR BUILD_DIR. The commands name build/: a scratch directory with
# build linked to BUILD_DIR stands in for the source tree, so they run unchanged.
set -uo pipefail
readme=$1/README.md
build=$(cd "$2" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vinreadme.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
ln -s "$build" "$scratch/build"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The indented lines after the README line that is exactly "    COMMAND" (one blank line skipped),
# up to the first line that is not indented, with the indent removed and trailing blank lines cut.
shown_after() {
  awk -v cmd="    $1" '
    found == 0 && $0 == cmd { found = 1; next }
    found == 1 && $0 == "" { found = 2; next }
    found == 2 { if ($0 != "" && substr($0, 1, 4) != "    ") exit; print substr($0, 5) }
  ' "$readme" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}
trim() { sed -e 's/[ \t]*$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# Each command whose whole output the README shows.
for command in 'echo "mi klama le zarci" | build/bin/vingloss'; do
  expected=$(shown_after "$command")
  [ -n "$expected" ] || fail "the README shows no output for: $command"
  actual=$(cd "$scratch" && bash -c "$command" 2>&1 | trim)
  [ "$actual" = "$(printf '%s\n' "$expected" | trim)" ] ||
    fail "$command"$'\n'"README:"$'\n'"$expected"$'\n'"actual:"$'\n'"$actual"
done

# Commands whose output the README shows only in part: its first lines.
for command in 'echo "mi djica lo nu do klama le zdani" | build/bin/vingloss --numbers'; do
  expected=$(shown_after "$command" | trim)
  lines=$(printf '%s\n' "$expected" | wc -l)
  actual=$(cd "$scratch" && bash -c "$command" 2>/dev/null | trim | head -n "$lines")
  [ "$actual" = "$expected" ] ||
    fail "$command"$'\n'"README:"$'\n'"$expected"$'\n'"actual:"$'\n'"$actual"
done

# The shell session with parse errors: the messages, then the parse with its notes, as shown.
session='echo "mi klama .i le cu .i la nakfamti xenris cu klama" | build/bin/vingloss'
expected=$(awk -v cmd="    \$ $session" '
  found && substr($0, 1, 7) == "    ..." { exit }
  found { print substr($0, 5) }
  $0 == cmd { found = 1 }' "$readme")
[ -n "$expected" ] || fail "the README shows no session for: $session"
messages=$(cd "$scratch" && bash -c "$session" 2>&1 >/dev/null)
shown=$(( $(printf '%s\n' "$expected" | wc -l) - $(printf '%s\n' "$messages" | wc -l) ))
actual=$(cd "$scratch" && { printf '%s\n' "$messages"; bash -c "$session" 2>/dev/null | head -n "$shown"; })
[ "$actual" = "$expected" ] || fail "$session"$'\n'"README:"$'\n'"$expected"$'\n'"actual:"$'\n'"$actual"
(cd "$scratch" && bash -c "$session" >/dev/null 2>&1)
[ $? -eq 1 ] || fail "$session: the exit status is not 1"

# The programs one by one, each line as written, in a copy of the run directory.
mkdir "$scratch/run"
cp "$build/run"/* "$scratch/run/"
ln -s "$build/bin" "$scratch/bin"
steps=$(awk '
  /^### The programs one by one/ { section = 1; next }
  section && /^    / { print substr($0, 5); started = 1; next }
  section && started && !/^    / && $0 != "" { exit }' "$readme")
[ -n "$steps" ] || fail "the README shows no commands of the programs one by one"
while IFS= read -r step; do
  (cd "$scratch/run" && bash -c "$step" >step.out 2>&1) || fail "step failed: $step"$'\n'"$(cat "$scratch/run/step.out")"
done <<<"$steps"
grep -q "come" "$scratch/run/step.out" || fail "the last step shows no translation"

if [ $failures -gt 0 ]; then
  echo "$failures README example(s) do not hold"
  exit 1
fi
echo "every README example holds"
