#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need that this machine lacks, so that
# `make run` and `make test` do all set-up on a fresh machine. Each package is named with a file
# or command that shows it is there; nothing is installed when all are present.
#   install-prerequisites.sh run    the programs, vingloss with JSON and its web page
#   install-prerequisites.sh test   also what the tests use: GoogleTest, tmux, a JSON Schema
#                                   validator and a browser
set -uo pipefail
what=${1:-run}

need=()
have_file() { [ -e "$1" ] || need+=("$2"); }
have_cmd() { command -v "$1" >/dev/null 2>&1 || need+=("$2"); }

have_cmd cmake cmake
have_cmd g++ g++
have_file /usr/include/nlohmann/json.hpp nlohmann-json3-dev
if [ "$what" = test ]; then
  have_file /usr/include/gtest/gtest.h libgtest-dev
  have_cmd tmux tmux
  have_cmd chromium chromium
  # Debian's package serves Debian's Python, which the build falls back on when the Python it
  # finds first lacks jsonschema; the first python3 on PATH may be another one.
  { [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import jsonschema' >/dev/null 2>&1; } ||
    need+=(python3-jsonschema)
fi
[ ${#need[@]} -eq 0 ] && exit 0

echo "installing the missing prerequisites: ${need[*]}"
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "cannot install them here (needs root and apt-get): install ${need[*]} and run again" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq && apt-get install -y -qq "${need[@]}" >/dev/null
