#!/usr/bin/env bash
# Opens the viewer under Xvfb on the sample logs, presses through all seven views (the hidden
# button 1005 by code), queries side A in each and saves a picture of every view into
# docs/screenshots/, then one of the list's right-click menu, one of the record window, one of the
# timeline, one of the checks view and one of the overview on a station with planted faults, and one of the comparison with
# a later visit of the samples' station with planted differences. Then the same pictures from the
# Windows build under Wine and Xvfb into docs/screenshots/windows/ (scripts/build-windows.sh builds it, and Qt for
# Windows first when this machine has none). Run it again after changing how the viewer looks;
# the test viewer_header_matches_windows compares the two platforms' header and rows.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j 2 --target viewer_screenshot_harness vesk_samplegen

out="$PWD/docs/screenshots"
mkdir -p "$out"
harness="$PWD/$build/tests/app/viewer_screenshot_harness"
planted=$(mktemp -d)
visit=$(mktemp -d)
trap 'rm -rf "$planted" "$visit"' EXIT
"$build/tools/vesk_samplegen" --out "$planted" --records 200 --plant
"$build/tools/vesk_samplegen" --out "$visit" --records 200 --plant --visit 40
(cd samples && xvfb-run -a -s "-screen 0 1280x800x24" "$harness" "$out" "$planted" "$visit")
rm -f "$out/trans-geometry.txt"  # only the Windows build's is kept, for the test

bash scripts/build-windows.sh >/dev/null
windows=build/windows
mkdir -p "$out/windows"
export WINEPREFIX="$PWD/$windows/wine" WINEDEBUG=-all
source scripts/wine-programs.sh  # $wine, $wineserver
(cd samples && xvfb-run -a -s "-screen 0 1280x800x24" \
   "$wine" "$PWD/../$windows/tests/app/viewer_screenshot_harness.exe" "$out/windows" "$planted" "$visit")
"$wineserver" -k 2>/dev/null || true
