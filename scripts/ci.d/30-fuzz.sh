#!/usr/bin/env bash
# Fuzzing stage: runs every libFuzzer target of the sanitizer build (preset "asan": clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, the whole build instrumented for coverage), which
# the stage before has made and tested — one build serves both — for a bounded time each, starting
# from its seeds (fuzz/corpus), the inputs that once broke it (fuzz/regressions) and, for the
# decoder, the sample logs. A crash, a hang, a leak or a broken property fails the stage; the input
# that caused it is left in build-asan/findings/ — add it to fuzz/regressions/<target>/ with the fix.
#
# The whole stage keeps within about 6 minutes: what building leaves of FUZZ_BUDGET (seconds,
# default 330; nothing to build after the sanitizer stage) is shared among the targets. For a
# longer local run, give each target its time:
#   FUZZ_SECONDS=1800 bash scripts/ci.d/30-fuzz.sh
# The corpus each run grows is kept in build-asan/corpus/ and picked up by the next run.
# It keeps one core busy for its time on any machine, so scripts/test-all.sh runs it beside the
# stages after Qt for Windows is built, not while that build needs the core:
# beside: qt-mingw
set -euo pipefail
cd "$(dirname "$0")/../.."

started=$SECONDS
budget=${FUZZ_BUDGET:-330}
build=build-asan  # the preset's binary folder
jobs=$(nproc 2>/dev/null || echo 2)

[ -f "$build/CMakeCache.txt" ] || cmake --preset asan >/dev/null

targets=()
# Listed once: grep -q on a live pipe would end it early and, under pipefail, drop targets at random.
known=$(ninja -C "$build" -t targets all)
for source in fuzz/*_fuzzer.cpp; do
  name=$(basename "$source" _fuzzer.cpp)
  # A target whose library is not in this build (no command line) is left out by fuzz/CMakeLists.txt.
  if grep -q "^fuzz_${name}:" <<<"$known"; then targets+=("$name"); fi
done
cmake --build --preset asan -j "$jobs" --target "${targets[@]/#/fuzz_}"

if [ -n "${FUZZ_SECONDS:-}" ]; then
  seconds=$FUZZ_SECONDS
else
  left=$(( budget - (SECONDS - started) ))
  seconds=$(( left / ${#targets[@]} ))
  [ "$seconds" -ge 15 ] || seconds=15
fi
echo "fuzzing ${#targets[@]} targets for ${seconds}s each"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"
failed=0
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  inputs=("$corpus" "fuzz/corpus/$name")
  [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")
  [ "$name" = decode_view ] && inputs+=(samples)
  log="$build/findings/$name.log"
  # 4 KiB holds 31 history records: enough for every layout, small enough for many runs a second.
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "${inputs[@]}" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} runs, no failure"
  else
    echo "fuzz_$name FAILED:"
    grep -E "property broken|ERROR|SUMMARY|Test unit written" "$log" || tail -n 30 "$log"
    failed=1
  fi
done
exit "$failed"
