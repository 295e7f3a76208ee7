#!/usr/bin/env bash
# The Windows build: cross-compiles the core, its tests and vesklog with MinGW-w64 (preset "mingw"),
# runs the tests under Wine, then runs vesklog.exe on all fourteen sample files and compares what
# it writes, byte for byte, with what the Linux build's vesklog writes, and its workbooks cell for
# cell with its CSV. Safe to run again: the build directory is reused and the comparison folder
# made afresh. libxlsxwriter and zlib are built for the target from Debian's source packages,
# fetched once into ${VESK_CACHE:-/opt/vesk}/src (cmake/MinGwDependencies.cmake).
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build/mingw

# Wine keeps its state under the build directory, the prefix the toolchain file gives ctest too.
# One wineserver stays up for the whole stage (only this prefix's server is ended at the end), and
# the prefix is set up before anything else runs: the first start can take a minute on a busy
# machine, too long for the build's test discovery, and the helper processes Wine starts then
# must not inherit ctest's output pipes (ctest would wait for them to close).
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
source scripts/wine-programs.sh  # $wine, $wineserver
mkdir -p "$WINEPREFIX"  # wineserver starts in the prefix, so it must exist on a fresh clone
"$wineserver" -k 2>/dev/null || true  # left over from an interrupted run of this stage
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init </dev/null >/dev/null 2>&1

echo "-- cross build"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"

echo "-- tests under Wine"
# The preset runs the core's and the command line's suites, but not Golden and VesklogExit: they
# start vesklog through the shell by its Unix path. vesklog.exe is compared with Linux's below.
ctest --preset mingw -j "$jobs"

# The Linux reference: the main build's vesklog (scripts/test-all.sh has just built it; configured
# here when this stage runs alone).
linux_build=build
[ -f "$linux_build/CMakeCache.txt" ] || cmake --preset linux >/dev/null
cmake --build --preset linux --target vesklog xlsx_fixture_files -j "$jobs"

echo "-- vesklog.exe against the Linux vesklog on the samples"
out="$build/compare"
rm -rf "$out"
mkdir -p "$out"
failures=0
# run NAME ARGS...: both programs on the same arguments; stdout and exit status must agree.
run() {
  local name=$1
  shift
  local linux_status=0 wine_status=0
  "$linux_build/cli/vesklog" "$@" >"$out/$name.linux" 2>"$out/$name.linux.err" || linux_status=$?
  "$wine" "$build/cli/vesklog.exe" "$@" >"$out/$name.wine" 2>"$out/$name.wine.err" || wine_status=$?
  if [ "$linux_status" -ne "$wine_status" ]; then
    echo "FAIL $name: exit status $wine_status on Windows, $linux_status on Linux"
    failures=$((failures + 1))
  elif ! cmp -s "$out/$name.linux" "$out/$name.wine"; then
    echo "FAIL $name: output differs ($out/$name.linux, $out/$name.wine)"
    cmp "$out/$name.linux" "$out/$name.wine" | head -1 || true
    failures=$((failures + 1))
  elif [ ! -s "$out/$name.linux" ]; then
    echo "FAIL $name: no output"
    failures=$((failures + 1))
  else
    echo "ok   $name ($(wc -c <"$out/$name.linux") bytes)"
  fi
}

declare -A kinds=(
  [standalone_trans_]=offline [trans_record_]=trans [err_record_]=error [config_]=config
  [total_]=total [calcu_info_]=info [debug_]=debug
)
count=0
for prefix in "${!kinds[@]}"; do
  for side in A B; do
    file="samples/$prefix$side.bin"
    [ -f "$file" ] || { echo "FAIL missing sample $file"; failures=$((failures + 1)); continue; }
    count=$((count + 1))
    for format in csv jsonl; do
      run "$prefix$side.$format" "${kinds[$prefix]}" --side "$side" --dir samples --format "$format"
    done
  done
done
run "debug_A.gbk.csv" debug --side A --dir samples --format csv --encoding gbk

# Workbooks: vesklog.exe's, read back with openpyxl, cell for cell against its own CSV (which
# matched the Linux one above), on the samples and the fixture of values a spreadsheet misreads.
echo "-- vesklog.exe workbooks against its CSV"
"$linux_build/tests/writers/xlsx_fixture_files" "$out/xlsx-fixtures"
python=python3
python3 -c "import openpyxl" 2>/dev/null || python=/usr/bin/python3
if ! "$python" tests/writers/xlsx_matches_csv.py "$wine $build/cli/vesklog.exe" tests/writers/xlsx_cases.txt \
    "$out/xlsx" samples "$out/xlsx-fixtures"; then
  echo "FAIL vesklog.exe workbooks"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "windows: $failures comparison(s) failed"
  exit 1
fi
echo "windows: tests passed under Wine; vesklog.exe matched the Linux vesklog on $count sample files"
