#!/usr/bin/env bash
# Sanitizer stage: the whole project — decoding core, vesklog, viewer, every test suite and the
# fuzz targets — built with clang's AddressSanitizer and UndefinedBehaviorSanitizer (preset
# "asan"), then the complete test suite, the viewer's tests offscreen. Any report fails the stage.
# The fuzzing stage after it runs this build's fuzz targets. Keeps within 20 minutes on a 2-core
# machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
