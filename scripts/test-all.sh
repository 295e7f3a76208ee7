#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: the build with its test suite, then each further
# stage in scripts/ci.d (sanitizers, fuzzing, the DuckDB check, the packages, the Windows build):
# first those that need no Qt for Windows, then those that do, each group in name order, and
# beside the latter the stages that use one core for a set time (the fuzzers).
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
# Qt for Windows takes longest of all on a machine that has none yet (804 build steps, about half
# of a new 2-core machine's run, at the lowest priority beside the other stages).
# It is built in the background at the lowest priority, on the cycles the stages before the Windows
# one leave idle (the rest of the set-up's downloads, serial tests), and that stage waits for it.
# It runs in a session of its own, so that a failed stage ends its compilers too; the session's
# scheduling group gets the lowest priority as well, where the kernel groups processes by session,
# or it would take half the machine. Nothing to do when Qt is cached.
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
# that need no Qt for Windows run first, while it builds, so that their waits (downloads, serial
# tests) are its cycles; then those that do. Each group in name order.
# A stage that keeps one core busy for a set time whatever the machine (the fuzzers) says
# "# beside: qt-mingw": it runs in the background from the moment Qt for Windows is built, beside
# the stages that need it, whose tests under Wine and installer leave a core idle for minutes.
# Before Qt is built it would only take that core from Qt's build.
stage_mark() { grep -qx "# $1: qt-mingw" "$2"; }
stages=()
beside=()
for needs_qt in no yes; do
  for stage in scripts/ci.d/*.sh; do
    [ -e "$stage" ] || continue
    if stage_mark beside "$stage"; then
      [ "$needs_qt" = yes ] || beside+=("$stage")
      continue
    fi
    if stage_mark needs "$stage"; then stage_needs_qt=yes; else stage_needs_qt=no; fi
    if [ "$stage_needs_qt" = "$needs_qt" ]; then stages+=("$stage"); fi
  done
done

# start_beside: the background stages, once, each in a session of its own (ended with the run if
# the run fails), its output kept for the end.
beside_pids=()
beside_started=no
start_beside() {
  [ "$beside_started" = no ] || return 0
  beside_started=yes
  local stage name
  for stage in "${beside[@]}"; do
    name=$(basename "$stage" .sh)
    echo "== $name (in the background, beside the stages after it)"
    setsid bash -c 'started=$SECONDS; status=0; bash "$1" || status=$?
      printf -- "-- %s took %3d min %2d s\n" "$2" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60))
      exit $status' _ "$stage" "$name" >"build/$name.log" 2>&1 &
    beside_pids+=("$!")
  done
}
trap '[ -z "$qt_pid" ] || kill -- -"$qt_pid" 2>/dev/null || true
  for pid in "${beside_pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done' EXIT
# finish_beside: waits for each background stage, prints its output; a failed one fails the run.
finish_beside() {
  local i name status
  for i in "${!beside[@]}"; do
    name=$(basename "${beside[$i]}" .sh)
    status=0
    wait "${beside_pids[$i]}" || status=$?
    echo "== $name (ran in the background)"
    cat "build/$name.log"
    [ "$status" -eq 0 ] || { echo "$name failed (exit $status)"; exit 1; }
    times+=("$(printf '%-20s %s (beside)' "$name" "$(sed -n "s/^-- $name took //p" "build/$name.log")")")
  done
}

for stage in "${stages[@]}"; do
  name=$(basename "$stage" .sh)
  if stage_mark needs "$stage"; then
    wait_for_qt
    start_beside
  fi
  echo "== $name"
  bash "$stage"
  finish "$name"
done
start_beside
finish_beside
echo "== all stages passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
printf '  %s\n' "${times[@]}"
if [ "$qt_cached" = no ] && [ "$SECONDS" -gt $((45 * 60)) ]; then
  echo "WARNING: a run that built Qt for Windows took over 45 minutes ($((SECONDS / 60)) min): a new" \
    "machine's CI is near its 90-minute limit; make a stage cheaper"
fi
