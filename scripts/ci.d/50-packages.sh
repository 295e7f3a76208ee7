#!/usr/bin/env bash
# The packages, each made by its one documented command: the Debian package of vesklog and the
# viewer (installed with dpkg -i, vesklog run from the installed copy, the viewer's program checked,
# the package removed again), then the Windows installer of both, installed under Wine, its
# vesklog run and its viewer started, and uninstalled.
# Safe to run again: the build directories are reused, the package removed.
# needs: qt-mingw
set -euo pipefail
cd "$(dirname "$0")/../.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

echo "-- Debian package"
cmake --workflow --preset deb >/dev/null
deb=$(ls -t build/deb/vesklogviewer_*.deb | head -1)
echo "built $deb"
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends"
dpkg-deb --contents "$deb"

$SUDO dpkg -i "$deb" >/dev/null
trap '$SUDO dpkg -r vesklogviewer >/dev/null 2>&1 || true' EXIT
test -x /usr/bin/VeskLogViewer || { echo "packages: the viewer is not installed"; exit 1; }
# The installed vesklog, from a folder of logs as a user runs it, against the golden output.
expected=tests/expected/trans_record_A.csv
actual=$(mktemp)
(cd samples && /usr/bin/vesklog trans --side A --format csv) >"$actual"
if ! cmp -s "$expected" "$actual"; then
  echo "packages: the installed vesklog's output differs from $expected"
  rm -f "$actual"
  exit 1
fi
rm -f "$actual"
echo "installed vesklog matched $expected"
# The installed vesklog makes a report through the vesklog-report installed beside it.
report=$(mktemp -d)
(cd samples && /usr/bin/vesklog report --dir . --output "$report/samples.pdf" --date 2026-12-18) ||
  { echo "packages: the installed vesklog made no report"; exit 1; }
head -c 5 "$report/samples.pdf" | grep -q '%PDF-' || { echo "packages: the installed report is no PDF"; exit 1; }
rm -rf "$report"
echo "installed vesklog made a report"
$SUDO dpkg -r vesklogviewer >/dev/null
trap - EXIT
if [ -e /usr/bin/vesklog ] || [ -e /usr/bin/VeskLogViewer ] || [ -e /usr/bin/vesklog-report ]; then
  echo "packages: removing the package left its programs behind"
  exit 1
fi
echo "installed, run and removed"

echo "-- Windows installer"
# Both programs, from the Windows build the stage before has made (built here when it runs alone).
bash scripts/build-windows.sh --installer >/dev/null
installer=$(ls -t build/windows/VeskLogViewer-*-win64.exe | head -1)
echo "built $installer"
grep -q NullsoftInst "$installer" || { echo "packages: $installer is no NSIS installer"; exit 1; }

# Installed silently under Wine, in a prefix of its own, run and uninstalled: nothing of it may be
# left behind.
bash scripts/try-windows-installer.sh "$installer" "$PWD/build/windows/installer-wine"
echo "packages: both built; each installed, ran and was removed"
