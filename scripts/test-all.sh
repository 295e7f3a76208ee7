#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: the build with its test suite, then each further
# stage in scripts/ci.d (sanitizers, fuzzing, the Windows build, packages), in name order.
# Stops at the first failure and exits non-zero. Each stage's time is printed at its end, and
# all of them again at the close, so a slow stage shows before CI's time limit is near.
set -euo pipefail
cd "$(dirname "$0")/.."

times=()
stage_started=$SECONDS
# finish NAME: records and prints how long the stage that has just ended took.
finish() {
  local took=$((SECONDS - stage_started))
  times+=("$(printf '%-20s %3d min %2d s' "$1" $((took / 60)) $((took % 60)))")
  echo "-- $1 took $((took / 60)) min $((took % 60)) s"
  stage_started=$SECONDS
}

echo "== setup"
bash scripts/setup.sh
finish setup
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and test (RelWithDebInfo)"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs"
finish build-and-test

for stage in scripts/ci.d/*.sh; do
  [ -e "$stage" ] || continue
  name=$(basename "$stage" .sh)
  echo "== $name"
  bash "$stage"
  finish "$name"
done
echo "== all stages passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
printf '  %s\n' "${times[@]}"
