#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, MinGW-w64 POSIX-threads compilers) once per machine, from
# Debian's own source package of the host's Qt, into a cache folder outside the source tree:
#
#   bash scripts/build-qt-mingw.sh          prints the Qt folder; builds it first when missing
#   bash scripts/build-qt-mingw.sh --cached exits 0 when it is built already, 1 when not
#
# The folder is $VESK_QT_MINGW, or /opt/vesk/qt6-mingw-<version>. It is keyed by the Qt version, the
# configure options below and cmake/QtForWindowsTrim.cmake (written into it as build-key.txt): when
# all match it is reused and nothing is done, otherwise it is built anew. Only the source package is
# downloaded. About 9 minutes alone on two fast cores, 17 minutes of processor time (2027-01-05); on
# a slower 2-core machine beside CI's other stages it took 39. About 80 MB installed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

qt_version=6.4.2
qt_package="qt6-base=$qt_version+dfsg-10"
prefix=${VESK_QT_MINGW:-/opt/vesk/qt6-mingw-$qt_version}
cache=$(dirname "$prefix")
jobs=$(nproc 2>/dev/null || echo 2)

# Only what the viewer and its tests use: Core, Gui, Widgets, Test and the windows platform plugin,
# which draws text with Windows' own font engine and shaper, so HarfBuzz is not built; of the image
# formats only PNG (screenshots) and the built-in ones the styles use. Gui keeps its PDF writer
# (QPdfWriter) for the reports.
# - FreeType, and with it the offscreen platform: vesklog-report draws on it, so that its PDF holds
#   the font metrics FreeType reads on Linux too (Windows' own engine reports another ascent, and a
#   PDF reader that groups lines by it then reads the same page in another order).
# - tabletevent: Debian's source has no 3rdparty/wintab.
# - directwrite3: without Direct2D, 6.4's windows plugin still refers to the DirectWrite font
#   database and fails to link.
# - Widgets and Gui features no window of the viewer has (graphics view, MDI, the font, colour and
#   wizard dialogs, Markdown, ODF, undo) and QtConcurrent are left out: each is code compiled for
#   nothing.
# - So are the item widgets (QTreeWidget, QListWidget, QTableWidget: the viewer has its own models),
#   dock widgets, tool boxes, progress bars and the progress and error dialogs, QFormLayout, the
#   column view and data widget mapper, QTextBrowser, kinetic scrolling and gestures, QPicture,
#   QMovie, the tray icon, QProcess, shared memory and semaphores, the Jalali and Hijri calendars,
#   two proxy models and the PPM and XBM image formats. The windowsvista style still needs tab bars
#   and widgets, radio buttons and QInputDialog, and Qt's removed_api.cpp the tool bar.
# - The Fusion and style-sheet styles: on Windows the viewer is drawn by windowsvista, and its one
#   coloured text is set by palette.
# - cmake/QtForWindowsTrim.cmake leaves out what no option does: the minimal platform plugin, the
#   framebuffer support libraries, and the windowsvista style's precompiled header.
options=(
  -xplatform win32-g++ -qt-host-path /usr -release -static -static-runtime
  -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-vulkan
  -qt-zlib -qt-libpng -no-libjpeg -no-gif -no-ico -qt-pcre -no-harfbuzz -qt-freetype
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-xml -no-feature-concurrent
  -no-feature-tabletevent -no-feature-directwrite3 -no-direct2d
  -no-feature-graphicsview -no-feature-mdiarea -no-feature-fontcombobox -no-feature-fontdialog
  -no-feature-colordialog -no-feature-wizard -no-feature-lcdnumber -no-feature-dial
  -no-feature-keysequenceedit -no-feature-commandlinkbutton -no-feature-splashscreen
  -no-feature-syntaxhighlighter -no-feature-undocommand -no-feature-textodfwriter
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-sessionmanager
  -no-feature-treewidget -no-feature-listwidget -no-feature-tablewidget -no-feature-dockwidget
  -no-feature-toolbox -no-feature-formlayout -no-feature-progressdialog -no-feature-errormessage
  -no-feature-datawidgetmapper -no-feature-columnview -no-feature-textbrowser -no-feature-progressbar
  -no-feature-scroller -no-feature-gestures -no-feature-picture -no-feature-movie
  -no-feature-systemtrayicon -no-feature-process -no-feature-sharedmemory -no-feature-systemsemaphore
  -no-feature-jalalicalendar -no-feature-hijricalendar -no-feature-islamiccivilcalendar
  -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
  -no-feature-imageformat_ppm -no-feature-imageformat_xbm
  -no-feature-style-fusion -no-feature-style-stylesheet
)
trim=$root/cmake/QtForWindowsTrim.cmake
key="qt $qt_version (${qt_package#*=}); ${options[*]}; trim $(sha256sum <"$trim" | cut -c1-16)"

built() {
  [ -f "$prefix/build-key.txt" ] && [ "$(cat "$prefix/build-key.txt")" = "$key" ] && [ -x "$prefix/bin/qt-cmake" ]
}
if [ "${1:-}" = --cached ]; then
  built
  exit
fi

# One build at a time: a second caller (CI's Windows stage, while the build started in the
# background is still running) waits here and then finds the folder made.
mkdir -p "$cache"
exec 9>"$cache/.qt6-mingw-$qt_version.lock"
flock 9

if built; then
  echo "$prefix"
  exit 0
fi

echo "build-qt-mingw: building Qt $qt_version for Windows into $prefix (once per machine)" >&2
started=$SECONDS
source_dir=$(bash "$root/scripts/fetch-debian-source.sh" "$qt_package" "$cache/src")
build_dir="$cache/build-qt6-mingw-$qt_version"
# Debian keeps the host Qt's package files under its multiarch folder, where a cross build does not look.
host_cmake_dir=$(dirname "$(dirname "$(find /usr/lib -path '*/cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake' | head -n 1)")")
rm -rf "$build_dir" "$prefix"
mkdir -p "$build_dir"
cd "$build_dir"
"$source_dir/configure" -prefix "$prefix" "${options[@]}" \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_CROSSCOMPILING_EMULATOR= \
  -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" -DCMAKE_PROJECT_INCLUDE="$trim" >&2
cmake --build . --parallel "$jobs" >&2
cmake --install . >&2
echo "$key" >"$prefix/build-key.txt"
# Each step's start and end, kept to see where the build's time goes (ninja's own log format).
cp .ninja_log "$prefix/build-steps.ninja_log"
cd / && rm -rf "$build_dir"
echo "build-qt-mingw: Qt for Windows built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s" >&2
echo "$prefix"
