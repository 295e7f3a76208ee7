#!/usr/bin/env bash
# The Debian package of vesklog and the viewer, made by its one documented command from the tested
# build: installed with dpkg -i, vesklog run from the installed copy, the viewer's program checked,
# the package removed again. Safe to run again: the build is reused, the package removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

cmake --workflow --preset deb >/dev/null
deb=$(ls -t build/deb/vesklogviewer_*.deb | head -1)
echo "built $deb"
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends"
dpkg-deb --contents "$deb"

$SUDO dpkg -i "$deb" >/dev/null
trap '$SUDO dpkg -r vesklogviewer >/dev/null 2>&1 || true' EXIT
test -x /usr/bin/VeskLogViewer || { echo "debian package: the viewer is not installed"; exit 1; }
# The installed vesklog, from a folder of logs as a user runs it, against the golden output.
expected=tests/expected/trans_record_A.csv
actual=$(mktemp)
(cd samples && /usr/bin/vesklog trans --side A --format csv) >"$actual"
if ! cmp -s "$expected" "$actual"; then
  echo "debian package: the installed vesklog's output differs from $expected"
  rm -f "$actual"
  exit 1
fi
rm -f "$actual"
echo "installed vesklog matched $expected"
# The installed vesklog makes a report through the vesklog-report installed beside it.
report=$(mktemp -d)
(cd samples && /usr/bin/vesklog report --dir . --output "$report/samples.pdf" --date 2026-12-18) ||
  { echo "debian package: the installed vesklog made no report"; exit 1; }
head -c 5 "$report/samples.pdf" | grep -q '%PDF-' || { echo "debian package: the installed report is no PDF"; exit 1; }
rm -rf "$report"
echo "installed vesklog made a report"
$SUDO dpkg -r vesklogviewer >/dev/null
trap - EXIT
if [ -e /usr/bin/vesklog ] || [ -e /usr/bin/VeskLogViewer ] || [ -e /usr/bin/vesklog-report ]; then
  echo "debian package: removing the package left its programs behind"
  exit 1
fi
echo "installed, run and removed"
