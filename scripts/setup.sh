#!/usr/bin/env bash
# Installs the Debian packages VeskLogViewer needs, by purpose:
#   bash scripts/setup.sh viewer   what building and running the viewer takes, nothing more
#   bash scripts/setup.sh qt-mingw the viewer's, and the MinGW-w64 compilers: what building Qt for
#                                  Windows takes (scripts/build-qt-mingw.sh)
#   bash scripts/setup.sh          everything: the viewer, vesklog, every test stage, the packages
# Idempotent: packages already present are left alone, and the package lists are
# refreshed only when something is missing. Runs as root (CI and the dev machines are root);
# elsewhere it goes through sudo.
set -euo pipefail

purpose=${1:-all}
case "$purpose" in
  viewer | qt-mingw | all) ;;
  *) echo "setup: usage: setup.sh [viewer|qt-mingw|all]" >&2; exit 2 ;;
esac

packages=(
  # toolchain and build
  build-essential cmake ninja-build pkg-config
  # the viewer's libraries, and lrelease for its English translation; zlib for libxlsxwriter, which
  # writes the workbooks of the viewer's export and of vesklog and is built from Debian's source
  # (fetched below; build-essential brings the dpkg-source that unpacks it)
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-l10n-tools zlib1g-dev
  # Qt's own texts in Chinese (its file dialog, its message boxes' buttons), compiled into the viewer
  qt6-translations-l10n
  # the viewer's fonts: a metric twin of Arial and a CJK face, and an X server where there is no display
  fonts-liberation fonts-wqy-microhei fontconfig xvfb xauth
)
# The 64-bit Windows cross compilers with POSIX threads (they name themselves -posix), which bring
# their binutils and the Windows headers. Not the mingw-w64 bundle: it adds 32-bit and Win32-threads
# compilers nothing here uses, nearly 200 MB to fetch and unpack before Qt for Windows can start.
[ "$purpose" = viewer ] || packages+=(g++-mingw-w64-x86-64-posix)
if [ "$purpose" = all ]; then
  packages+=(
    git python3 x11-utils
    # the workbook test reads vesklog's workbooks back with an independent reader
    python3-openpyxl
    # vesklog's libraries (libcrypto for the export manifest's SHA-256) and the tests' and benchmarks'
    libfmt-dev libcli11-dev nlohmann-json3-dev libssl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    # fuzzing and sanitizers (libFuzzer ships with clang's runtime); lld links the Linux builds'
    # programs (cmake/FastLinker.cmake)
    clang libclang-rt-14-dev llvm lld
    # the Windows build's test runner and its installer; Wine's own Tahoma, the dialog font's
    # first choice, so the viewer under Wine looks as on Windows. The preloader reserves the
    # addresses Windows programs expect before anything else is mapped: without it a start fails
    # now and then ("failed to map the shared user data", exit 1, silent under WINEDEBUG=-all)
    # when the host's address randomisation put a library there first.
    wine wine64 wine64-preloader nsis fonts-wine
    # packaging and measuring, and the DuckDB check of the export
    dpkg-dev file hyperfine nodejs
    # the report's PDF read back by other tools than ours: Poppler's pdftotext, pdffonts, pdfinfo
    # and pdftoppm, and qpdf's structure check
    poppler-utils qpdf
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The DuckDB test installs its Node.js packages with npm, which Debian packages apart from nodejs.
# A Node.js from elsewhere may bring its own npm (and conflict with Debian's): then it is used.
[ "$purpose" != all ] || command -v npm >/dev/null 2>&1 || missing+=(npm)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages for \"$purpose\" present"
else
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# libxlsxwriter's source (cmake/XlsxWriterFromSource.cmake), once per machine, outside the tree.
$SUDO bash "$(dirname "$0")/fetch-debian-source.sh" libxlsxwriter "${VESK_CACHE:-/opt/vesk}/src" >/dev/null
