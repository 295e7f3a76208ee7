#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: the build with its test suite, then each further
# stage in scripts/ci.d (sanitizers, fuzzing, the DuckDB check, the packages, the Windows build):
# first those that need no Qt for Windows, then those that do, each group in name order.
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
# Qt for Windows takes longest of all on a machine that has none yet (862 build steps; 803 of them
# took 43 minutes at the lowest priority beside the other stages, in a clean root on 2 cores).
# It is built in the background at the lowest priority, on the cycles the stages before the Windows
# one leave idle (the rest of the set-up's downloads, one fuzzer at a time, serial tests), and that
# stage waits for it. It runs in a session of its own, so that a failed stage ends its compilers
# too; the session's scheduling group gets the lowest priority as well, where the kernel groups
# processes by session, or it would take half the machine. Nothing to do when Qt is cached.
bash scripts/setup.sh qt-mingw
mkdir -p build
# Whether this run builds Qt for Windows: then it is what a new machine's CI takes, which must
# stay under 45 minutes (CI's limit is 90).
qt_cached=yes
bash scripts/build-qt-mingw.sh --cached >/dev/null 2>&1 || qt_cached=no
qt_log=build/qt-mingw.log
setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 bash scripts/build-qt-mingw.sh' \
  >"$qt_log" 2>&1 &
qt_pid=$!
trap '[ -z "$qt_pid" ] || kill -- -"$qt_pid" 2>/dev/null || true' EXIT
bash scripts/setup.sh
finish setup
jobs=$(nproc 2>/dev/null || echo 2)

# wait_for_qt: before the first stage that builds for Windows; its failure fails the run.
wait_for_qt() {
  [ -n "$qt_pid" ] || return 0
  local waited=$SECONDS status=0
  wait "$qt_pid" || status=$?
  qt_pid=""
  if [ "$status" -ne 0 ]; then
    echo "Qt for Windows failed to build (exit $status); the end of $qt_log:"
    tail -n 40 "$qt_log"
    exit 1
  fi
  grep -h "^build-qt-mingw: Qt for Windows built" "$qt_log" || true
  echo "-- waited $((SECONDS - waited)) s for Qt for Windows"
}

echo "== build and test (RelWithDebInfo)"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs"
finish build-and-test

# A stage that builds for Windows says so in a line of its own: "# needs: qt-mingw". The stages
# that need no Qt for Windows run first, while it builds, so that their waits (downloads, a single
# fuzzer, serial tests) are its cycles; then those that do. Each group in name order.
stages=()
for needs_qt in no yes; do
  for stage in scripts/ci.d/*.sh; do
    [ -e "$stage" ] || continue
    if grep -qx "# needs: qt-mingw" "$stage"; then stage_needs_qt=yes; else stage_needs_qt=no; fi
    if [ "$stage_needs_qt" = "$needs_qt" ]; then stages+=("$stage"); fi
  done
done
for stage in "${stages[@]}"; do
  name=$(basename "$stage" .sh)
  echo "== $name"
  if grep -qx "# needs: qt-mingw" "$stage"; then wait_for_qt; fi
  bash "$stage"
  finish "$name"
done
echo "== all stages passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
printf '  %s\n' "${times[@]}"
if [ "$qt_cached" = no ] && [ "$SECONDS" -gt $((45 * 60)) ]; then
  echo "WARNING: a run that built Qt for Windows took over 45 minutes ($((SECONDS / 60)) min): a new" \
    "machine's CI is near its 90-minute limit; make a stage cheaper"
fi
