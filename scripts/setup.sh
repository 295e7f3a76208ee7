#!/usr/bin/env bash
# Installs every Debian package that building, testing and running VeskLogViewer needs.
# Idempotent: packages already present are left alone, and the package lists are
# refreshed only when something is missing. Runs as root (CI and the dev machines are root);
# elsewhere it goes through sudo.
set -euo pipefail

packages=(
  # toolchain and build
  build-essential cmake ninja-build pkg-config git python3 qt6-l10n-tools
  # libraries we link or include
  libfmt-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # fuzzing and sanitizers (libFuzzer ships with clang's runtime)
  clang libclang-rt-14-dev llvm
  # the viewer's fonts: a metric twin of Arial and a CJK face, and an X server for screenshots
  fonts-liberation fonts-wqy-microhei fontconfig xvfb xauth x11-utils
  # Windows cross build, its test runner and its installer
  mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 nsis
  # packaging and measuring
  dpkg-dev file hyperfine nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The DuckDB test installs its Node.js packages with npm, which Debian packages apart from nodejs.
# A Node.js from elsewhere may bring its own npm (and conflict with Debian's): then it is used.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
