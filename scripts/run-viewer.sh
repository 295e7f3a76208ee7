#!/usr/bin/env bash
# Sets up a fresh machine, builds the viewer and opens it on the bundled sample logs. The viewer
# reads its files from the working directory, so it runs from samples/. It shows the board's
# Chinese texts whatever the machine's language; arguments go to the viewer (--lang en: English).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc 2>/dev/null || echo 2)" --target VeskLogViewer
cd samples
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-viewer: no display; starting the viewer under Xvfb (set DISPLAY to see it)" >&2
  exec xvfb-run -a ../build/app/VeskLogViewer --lang zh "$@"
fi
exec ../build/app/VeskLogViewer --lang zh "$@"
