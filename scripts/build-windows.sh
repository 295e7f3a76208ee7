#!/usr/bin/env bash
# Builds everything for 64-bit Windows with MinGW-w64: Qt for Windows first when this machine has
# none yet (scripts/build-qt-mingw.sh, once per machine, outside the tree), then the viewer,
# vesklog and their tests in build/windows:
#
#   bash scripts/build-windows.sh              -> build/windows/app/VeskLogViewer.exe
#                                                 build/windows/cli/vesklog.exe
#   bash scripts/build-windows.sh --test       the same, then the tests under Wine, the viewer's too
#   bash scripts/build-windows.sh --installer  the same, then the installer of both programs:
#                                                 build/windows/VeskLogViewer-<version>-win64.exe
#
# Both programs are linked statically: each is one .exe that needs nothing but Windows' own DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."
test=no
installer=no
for arg in "$@"; do
  case "$arg" in
    --test) test=yes ;;
    --installer) installer=yes ;;
    *) echo "usage: build-windows.sh [--test] [--installer]" >&2; exit 2 ;;
  esac
done
qt=$(bash scripts/build-qt-mingw.sh)
build=build/windows
jobs=$(nproc 2>/dev/null || echo 2)

# Wine, for the test discovery during the build and for the tests, keeps its state under the build
# folder (the prefix the toolchain file gives CTest too). One wineserver stays up meanwhile, and the
# prefix is made before anything runs: its first start can take a minute on a busy machine.
mkdir -p "$build/wine"
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
source scripts/wine-programs.sh  # $wine, $wineserver
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init </dev/null >/dev/null 2>&1
# No window manager runs on the tests' Xvfb, and Wine waits up to two seconds for one to withdraw
# each window it hides (with it, a viewer's test under Wine took 76 s, against 3 s): the prefix's
# windows are left unmanaged, as nothing manages them there anyway.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1

# Only the test suites run under Wine below are built (the checks', the export's and the hostile
# inputs' suites are not run there), as a unity build with each target in one compiler run, so
# Qt's headers are read once per target: a quarter less compiling than file by file, which the
# Linux build still does for the product's code, so a file that does not include what it uses is
# still caught. Optimised as Qt itself and the Linux build are (-O2; CMake's Release would take
# -O3, longer to compile for nothing the viewer shows). Qt's toolchain file puts its own folder on
# the cross build's search paths and hands the rest to the project's MinGW toolchain file.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DVESK_BUILD_BENCH=OFF "-DVESK_TEST_SUITES=decode;tools;writers;cli;viewer" -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 >/dev/null
cmake --build "$build" -j "$jobs"
ls -l "$build/app/VeskLogViewer.exe" "$build/cli/vesklog.exe"

if [ "$test" = yes ]; then
  # As the mingw test preset, and the viewer's: Golden and VesklogExit start vesklog through the
  # host's shell by its Unix path, which no Windows program can run.
  # The viewer's tests run on Windows' own platform plugin, which draws on an X display: one Xvfb
  # for them all, and a wineserver started on it (one started before it leaves a test's program
  # waiting at its exit).
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" -p && "$2" wineboot --init </dev/null >/dev/null 2>&1
    status=0
    ctest --test-dir "$3" -j "$4" --output-on-failure \
      -L "^(decode_tests|samplegen_tests|writers_tests|cli_tests|fuzz|viewer)$" -E "^(Golden|VesklogExit)\." || status=$?
    "$1" -k 2>/dev/null || true
    exit $status' _ "$wineserver" "$wine" "$build" "$jobs"
fi
if [ "$installer" = yes ]; then
  (cd "$build" && cpack -G NSIS >/dev/null)
  ls -l "$build"/VeskLogViewer-*-win64.exe
fi
