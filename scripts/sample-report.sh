#!/usr/bin/env bash
# Makes the example report in docs/report/: the report of the bundled samples (Chinese), and its
# first two pages as pictures for the README. tests/report/check_example.py fails when the
# committed report no longer reads as the build makes it; run this then, and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake --preset linux >/dev/null
cmake --build --preset linux --target vesklog vesklog-report >/dev/null
vesklog=$PWD/build/cli/vesklog
cd docs/report
# The samples named relative to this folder, as the test names them from a folder of its own.
"$vesklog" report --dir ../../samples --output samples-report.pdf --date "2026-12-18 10:00:00"
rm -f samples-report-*.png
pdftoppm -r 60 -png -f 1 -l 2 samples-report.pdf samples-report
ls -l samples-report.pdf samples-report-*.png
