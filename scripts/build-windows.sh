#!/usr/bin/env bash
# Builds everything for 64-bit Windows with MinGW-w64: Qt for Windows first when this machine has
# none yet (scripts/build-qt-mingw.sh, once per machine, outside the tree), then the viewer,
# vesklog and their tests in build/windows:
#
#   bash scripts/build-windows.sh       -> build/windows/app/VeskLogViewer.exe
#                                          build/windows/cli/vesklog.exe
#
# Both programs are linked statically: each is one .exe that needs nothing but Windows' own DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(bash scripts/build-qt-mingw.sh)
build=build/windows
jobs=$(nproc 2>/dev/null || echo 2)

# Qt's toolchain file puts its own folder on the cross build's search paths and hands the rest to
# the project's MinGW toolchain file.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DVESK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
ls -l "$build/app/VeskLogViewer.exe" "$build/cli/vesklog.exe"
