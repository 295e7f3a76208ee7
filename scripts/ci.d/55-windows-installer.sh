#!/usr/bin/env bash
# The Windows installer of both programs, made by its one documented command from the Windows build
# the stage before has made (built here when it runs alone), installed silently under Wine in a
# prefix of its own, its vesklog run and its viewer started, and uninstalled: nothing of it may be
# left behind. Safe to run again: the build directory is reused.
# needs: qt-mingw
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/build-windows.sh --installer >/dev/null
installer=$(ls -t build/windows/VeskLogViewer-*-win64.exe | head -1)
echo "built $installer"
grep -q NullsoftInst "$installer" || { echo "windows installer: $installer is no NSIS installer"; exit 1; }

bash scripts/try-windows-installer.sh "$installer" "$PWD/build/windows/installer-wine"
echo "windows installer: built, installed, ran and was removed"
