#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: the build with its test suite, then each further
# stage in scripts/ci.d (sanitizers, fuzzing, the Windows build, packages), in name order.
# Stops at the first failure and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and test (RelWithDebInfo)"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs"

for stage in scripts/ci.d/*.sh; do
  [ -e "$stage" ] || continue
  echo "== $(basename "$stage" .sh)"
  bash "$stage"
done
echo "== all stages passed"
