#!/usr/bin/env bash
# Installs the pinned DuckDB packages for Node.js (npm ci, from package-lock.json) and runs the tests
# that load a vesklog export and an export's batches into DuckDB, which ctest skips while they are
# missing. Idempotent: npm ci lays node_modules anew each time. About a minute and a half here.
set -euo pipefail
cd "$(dirname "$0")/../.."

(cd tests/export/duckdb && npm ci --no-audit --no-fund --loglevel=error)

# The main build has made these already; this only makes sure when the stage runs alone.
[ -f build/CMakeCache.txt ] || cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc 2>/dev/null || echo 2)" --target vesklog vesk_samplegen

# Here the packages must be there: a missing one fails the stage instead of skipping the test.
VESK_REQUIRE_DUCKDB=1 ctest --test-dir build -R '^export_duckdb(_batches)?$' --output-on-failure --no-tests=error
