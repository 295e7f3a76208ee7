#!/usr/bin/env bash
# The Windows build: the viewer, vesklog and every test cross-built with MinGW-w64 against Qt for
# Windows (scripts/build-windows.sh, which builds that Qt first when this machine has none), the
# core's, vesklog's and the viewer's tests run under Wine, then vesklog.exe run on all fourteen
# sample files and what it writes compared, byte for byte, with what the Linux build's vesklog
# writes, and its workbooks cell for cell with its CSV. Safe to run again: the build folder is
# reused and the comparison folder made afresh.
# needs: qt-mingw
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build/windows

bash scripts/build-windows.sh --test

# vesklog.exe runs in the build's own Wine prefix, under one wineserver for all the runs below
# (only this prefix's server is ended at the end). Wine's own errors stay on: when Wine fails to
# start a program, its exit status is 1 and its reason is on stderr only as one of them.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all,err+all
source scripts/wine-programs.sh  # $wine, $wineserver
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# The server's first program starts Wine's own (services.exe and the like), which keep its
# standard streams open for the server's life: started here with none, so that no test's pipes are
# held open by them (the workbook test would wait for an end of its pipes that never comes).
"$wine" wineboot --init </dev/null >/dev/null 2>&1

# The Linux reference: the main build's vesklog (scripts/test-all.sh has just built it; configured
# here when this stage runs alone).
linux_build=build
[ -f "$linux_build/CMakeCache.txt" ] || cmake --preset linux >/dev/null
cmake --build --preset linux --target vesklog vesklog-report vesk_samplegen xlsx_fixture_files -j "$jobs"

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
    echo "FAIL $name: exit status $wine_status on Windows, $linux_status on Linux; its stderr:"
    head -n 5 "$out/$name.wine.err"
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
run "timeline.csv" timeline --dir samples --format csv
run "timeline_daily.jsonl" timeline --daily --dir samples --format jsonl

# The export of a fleet of one station: vesklog.exe's files against vesklog's, byte for byte, the
# manifest's SHA-256 (Windows' own BCrypt there, libcrypto here) included. The files' times are
# whole seconds, which both systems' clocks keep alike.
echo "-- vesklog.exe export against vesklog's"
fleet="$out/fleet"
mkdir -p "$fleet/station-1"
cp samples/*.bin "$fleet/station-1/"
touch -d "2026-01-02 03:04:05" "$fleet"/station-1/*.bin
linux_status=0 wine_status=0
"$linux_build/cli/vesklog" export "$fleet" --out "$out/export.linux" --jobs 2 >/dev/null 2>&1 || linux_status=$?
"$wine" "$build/cli/vesklog.exe" export "$fleet" --out "$out/export.wine" --jobs 2 \
  >/dev/null 2>"$out/export.wine.err" || wine_status=$?
if [ "$linux_status" -ne "$wine_status" ]; then
  echo "FAIL export: exit status $wine_status on Windows, $linux_status on Linux; its stderr:"
  head -n 5 "$out/export.wine.err"
  failures=$((failures + 1))
elif [ ! -s "$out/export.linux/manifest.csv" ] || ! diff -r "$out/export.linux" "$out/export.wine" >"$out/export.diff"; then
  echo "FAIL export: other files ($out/export.diff)"
  head -n 10 "$out/export.diff"
  failures=$((failures + 1))
else
  echo "ok   export ($(ls "$out/export.linux" | wc -l) files alike, the manifest's digests too)"
fi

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

# The report: vesklog.exe's must read as the Linux one does, made from the same dumps with the same
# options and date. The Linux test writes both dumps, its report (report.pdf, which this one then
# replaces, so the options it lists are the same) and that report's text. Compared byte for byte,
# but for the folder separator in the paths listed: pdftotext -raw (the text in the order it is
# drawn) and pdftotext's own reading, whose layout analysis also weighs the ascent and descent the
# PDF gives its font (both programs read the font with FreeType, so these are the same too).
echo "-- vesklog.exe report against the Linux report"
ctest --test-dir "$linux_build" -R '^report_pdf_read_back$' --output-on-failure >/dev/null || {
  echo "FAIL the Linux report test"
  failures=$((failures + 1))
}
report_work="$linux_build/tests/report/pdf"
pdftotext -raw "$report_work/report.pdf" "$out/report-linux.raw.txt"
rm -f "$report_work/report.pdf"
xvfb-run -a bash -c 'cd "$1" && "$2" "$3" report --dir planted --earlier earlier --output report.pdf \
  --date "2026-12-18 10:00:00"' _ "$report_work" "$wine" "$PWD/$build/cli/vesklog.exe" >"$out/report.wine.err" 2>&1 || true
if [ ! -s "$report_work/report.pdf" ]; then
  echo "FAIL vesklog.exe report wrote no PDF:"
  head -n 5 "$out/report.wine.err"
  failures=$((failures + 1))
else
  pdftotext -raw "$report_work/report.pdf" - | sed -e 's#\\#/#g' >"$out/report-wine.raw.txt"
  pdftotext "$report_work/report.pdf" - | sed -e 's#\\#/#g' >"$out/report-wine.txt"
  if ! cmp -s "$out/report-linux.raw.txt" "$out/report-wine.raw.txt"; then
    echo "FAIL report: other text ($out/report-linux.raw.txt, $out/report-wine.raw.txt)"
    diff "$out/report-linux.raw.txt" "$out/report-wine.raw.txt" | head -10 || true
    failures=$((failures + 1))
  elif ! cmp -s "$linux_build/tests/report/report-linux.txt" "$out/report-wine.txt"; then
    echo "FAIL report: pdftotext reads it otherwise ($linux_build/tests/report/report-linux.txt, $out/report-wine.txt)"
    diff "$linux_build/tests/report/report-linux.txt" "$out/report-wine.txt" | head -10 || true
    failures=$((failures + 1))
  else
    echo "ok   report (pdftotext -raw and pdftotext alike, byte for byte: $(wc -l <"$out/report-wine.txt") lines)"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "windows: $failures comparison(s) failed"
  exit 1
fi
echo "windows: tests passed under Wine; vesklog.exe matched the Linux vesklog on $count sample files"
