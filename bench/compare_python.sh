#!/usr/bin/env bash
# Times `vesklog trans --format csv` against bench/py_decode.py, both as whole processes on a
# transaction file of the largest accepted size, side by side in one hyperfine run, after checking
# that the two write byte-identical CSV. Prints the ratio.
#
# usage: bench/compare_python.sh [BUILD_DIR]   (default: build-release, configured as Release)
#   PYTHON=/usr/bin/python3 picks the interpreter (default: the python3 on PATH, resolved to its
#   executable so that a version manager's wrapper script is not timed with it); RUNS sets the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESK_BUILD_VIEWER=OFF -DVESK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j 2 --target vesklog vesk_samplegen >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/vesk_samplegen" --out "$work" --max-size
log="$work/trans_record_A.bin"
vesklog="$build/cli/vesklog"
python=${PYTHON:-$(python3 -c 'import sys; print(sys.executable)')}

"$vesklog" trans --format csv --file "$log" >"$work/vesklog.csv" 2>/dev/null
"$python" bench/py_decode.py "$log" >"$work/python.csv"
if ! cmp -s "$work/vesklog.csv" "$work/python.csv"; then
  echo "compare_python: the two CSV files differ" >&2
  exit 1
fi
echo "compare_python: $python $("$python" --version 2>&1 | cut -d' ' -f2)"
echo "compare_python: identical CSV, $(wc -l <"$work/vesklog.csv") lines, $(wc -c <"$work/vesklog.csv") bytes"

hyperfine -N --warmup 3 --runs "${RUNS:-20}" --export-json "$work/times.json" \
  -n vesklog "$vesklog trans --format csv --file $log --encoding utf-8" \
  -n python "$python bench/py_decode.py $log"

python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ours, theirs = results["vesklog"]["mean"], results["python"]["mean"]
cpu = lambda r: r["user"] + r["system"]
print(f"vesklog {ours * 1000:.1f} ms, python {theirs * 1000:.1f} ms: vesklog is {theirs / ours:.1f}x faster "
      f"(CPU time: {cpu(results['python']) / cpu(results['vesklog']):.1f}x)")
PY
