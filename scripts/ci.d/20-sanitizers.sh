#!/usr/bin/env bash
# Sanitizer stage: the whole project — decoding core, vesklog, viewer and every test suite —
# built with AddressSanitizer and UndefinedBehaviorSanitizer (and the standard library's own
# checks, cmake/Sanitizers.cmake), then the complete test suite, the viewer's tests offscreen.
# Any report fails the stage. Keeps within 20 minutes on a 2-core machine.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-asan
jobs=$(nproc 2>/dev/null || echo 2)

# -O0 with line tables: template-heavy tests (JSON, CLI11) compile many times faster under the
# sanitizers than with optimisation, and the reports still name file and line.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O0 -g1" \
  -DVESK_SANITIZE=address,undefined -DVESK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/cmake/lsan-suppressions.txt:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"
