#!/usr/bin/env bash
# Tries a Windows installer as a user would, under Wine in a prefix of its own:
#
#   bash scripts/try-windows-installer.sh INSTALLER.exe WINEPREFIX
#
# installs it silently (/S); runs the installed vesklog.exe on the samples against the golden
# output; when the installer carries the viewer, checks its Start-menu entry, starts the installed
# VeskLogViewer.exe on the samples under Xvfb with --lang en and with --lang zh and waits for its
# window, whose caption must be in that language; then uninstalls it
# (Uninstall.exe /S) and checks that nothing of it is left. Exits 1 on the first failure.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: try-windows-installer.sh INSTALLER.exe WINEPREFIX" >&2; exit 2; }
# Both named from where the script is called, before it moves to the project's folder.
installer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
export WINEPREFIX=$(cd "$2" && pwd) WINEDEBUG=-all
cd "$(dirname "$0")/.."
fail() { echo "installer: $*"; exit 1; }

source scripts/wine-programs.sh  # $wine, $wineserver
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
[ -f "$programs/bin/vesklog.exe" ] || fail "vesklog.exe was not installed"
[ -f "$programs/Uninstall.exe" ] || fail "no uninstaller was written"

expected=tests/expected/trans_record_A.csv
actual=$(mktemp)
(cd samples && "$wine" "$programs/bin/vesklog.exe" trans --side A --format csv </dev/null) >"$actual"
cmp -s "$expected" "$actual" || { rm -f "$actual"; fail "the installed vesklog.exe's output differs from $expected"; }
rm -f "$actual"
echo "installed vesklog.exe matched $expected"
"$wineserver" -w  # the viewer's Wine must start on its X display, not in this one's server

if [ -f "$programs/bin/VeskLogViewer.exe" ]; then
  entry=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/VeskLogViewer*/VeskLogViewer.lnk' | head -n 1)
  [ -n "$entry" ] || fail "no Start-menu entry for the viewer"
  echo "Start-menu entry: ${entry#"$WINEPREFIX/"}"
  # The installed viewer on the samples, on a screen of its own, once in each language it is asked
  # for: its window, with the caption it gives itself, must come up within a minute (the first
  # start of a prefix is slow), and the caption must be in that language.
  captions=$(mktemp -d)
  (cd samples && xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
     for lang in en zh; do
       "$1" "$2" --lang "$lang" </dev/null >/dev/null 2>&1 &
       for _ in $(seq 1 120); do
         window=$(xwininfo -root -tree 2>/dev/null | grep -a "\"VESK" | head -n 1 | awk "{print \$1}")
         if [ -n "$window" ]; then
           LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME >"$3/$lang"  # UTF-8, not escaped
           break
         fi
         sleep 0.5
       done
       [ -s "$3/$lang" ] || xwininfo -root -tree >&2
       "$4" -k 2>/dev/null || true
       "$4" -w
     done' _ "$wine" "$programs/bin/VeskLogViewer.exe" "$captions" "$wineserver")
  for lang in en zh; do
    [ -s "$captions/$lang" ] || { rm -rf "$captions"; fail "the installed viewer showed no window with --lang $lang"; }
    echo "installed VeskLogViewer.exe --lang $lang showed its window: $(cat "$captions/$lang")"
  done
  grep -q '"VESK+ Log Analysis Tool V' "$captions/en" || { rm -rf "$captions"; fail "--lang en: the caption is not English"; }
  grep -q '"VESK+日志分析工具 V' "$captions/zh" || { rm -rf "$captions"; fail "--lang zh: the caption is not Chinese"; }
  rm -rf "$captions"
  "$wineserver" -w
fi

# The uninstaller copies itself to a temporary folder and runs from there; wineserver -w waits for it.
"$wine" "$programs/Uninstall.exe" /S </dev/null >/dev/null 2>&1
"$wineserver" -w
if [ -e "$programs" ]; then
  echo "installer: uninstalling left files behind:"
  find "$programs" | sed 's/^/  /'
  exit 1
fi
if find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/VeskLogViewer*' | grep -q .; then
  fail "uninstalling left the Start-menu entry behind"
fi
echo "installed, ran and uninstalled"
