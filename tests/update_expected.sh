#!/usr/bin/env bash
# Regenerates the golden outputs in tests/expected/ from the sample logs, on purpose: run it after
# a deliberate change to vesklog's output or to the samples, then read the diff before committing.
#
# usage: tests/update_expected.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vesklog >/dev/null
vesklog="$(pwd)/$build/cli/vesklog"

while IFS= read -r line; do
  case "$line" in '#'* | '') continue ;; esac
  output=$(echo "${line%%|*}" | xargs)
  args=${line#*|}
  eval "\"\$vesklog\" $args --dir samples" >"tests/expected/$output"
done <tests/expected/cases.txt
git status --short tests/expected
