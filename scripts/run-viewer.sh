#!/usr/bin/env bash
# Sets up a fresh machine with what the viewer needs (no test tools), builds the viewer and opens
# it on the bundled sample logs, named on its command line. It shows the board's Chinese texts
# whatever the machine's language; further arguments go to the viewer (--lang en: English).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh viewer
cmake --preset viewer >/dev/null
cmake --build --preset viewer -j "$(nproc 2>/dev/null || echo 2)" --target VeskLogViewer
viewer=build/viewer/app/VeskLogViewer
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-viewer: no display; starting the viewer under Xvfb (set DISPLAY to see it)" >&2
  exec xvfb-run -a "$viewer" --lang zh "$@" "$PWD/samples"
fi
exec "$viewer" --lang zh "$@" "$PWD/samples"
