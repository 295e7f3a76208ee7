#!/usr/bin/env bash
# The packages, each made by its one documented command: the Debian package of vesklog and the
# viewer (installed with dpkg -i, vesklog run from the installed copy, the viewer's program checked,
# the package removed again), then the Windows installer, installed under Wine, run and uninstalled.
# Safe to run again: the build directories are reused, the package removed.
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
$SUDO dpkg -r vesklogviewer >/dev/null
trap - EXIT
if [ -e /usr/bin/vesklog ] || [ -e /usr/bin/VeskLogViewer ]; then
  echo "packages: removing the package left its programs behind"
  exit 1
fi
echo "installed, run and removed"

echo "-- Windows installer"
cmake --workflow --preset nsis >/dev/null
installer=$(ls -t build/nsis/VeskLogViewer-*-win64.exe | head -1)
echo "built $installer"
grep -q NullsoftInst "$installer" || { echo "packages: $installer is no NSIS installer"; exit 1; }

# Installed silently under Wine (in a prefix of its own), the installed vesklog.exe run on the
# samples against the golden output, then uninstalled: nothing of it may be left behind.
export WINEPREFIX="$PWD/build/nsis/wine" WINEDEBUG=-all
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# No persistent wineserver here: `wineserver -w` waits for the installer's and the uninstaller's
# processes by waiting for the server to end.
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wineserver" -w
programs="$WINEPREFIX/drive_c/Program Files/VeskLogViewer"
"$wine" "$installer" /S </dev/null >/dev/null 2>&1
"$wineserver" -w
echo "installed files:"
(cd "$programs" && find . -type f | sort | sed 's|^\./|  |')
[ -f "$programs/bin/vesklog.exe" ] || { echo "packages: the installer did not install vesklog.exe"; exit 1; }
[ -f "$programs/Uninstall.exe" ] || { echo "packages: the installer wrote no uninstaller"; exit 1; }
actual=$(mktemp)
(cd samples && "$wine" "$programs/bin/vesklog.exe" trans --side A --format csv </dev/null) >"$actual"
if ! cmp -s "$expected" "$actual"; then
  echo "packages: the installed vesklog.exe's output differs from $expected"
  rm -f "$actual"
  exit 1
fi
rm -f "$actual"
echo "installed vesklog.exe matched $expected"
# The uninstaller copies itself to a temporary folder and runs from there; wineserver -w waits for it.
"$wine" "$programs/Uninstall.exe" /S </dev/null >/dev/null 2>&1
"$wineserver" -w
if [ -e "$programs" ]; then
  echo "packages: uninstalling left files behind:"
  find "$programs" | sed 's/^/  /'
  exit 1
fi
echo "packages: both built; each installed, ran and was removed"
