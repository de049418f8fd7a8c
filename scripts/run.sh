#!/bin/sh
# Installs what is missing, builds and installs into out/, then starts the main job.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
cmake --install "$root/build" --prefix "$root/out"
# The main job is the road from the simulation dialog through simulate to the
# analysis. The dialog needs a desktop (X11 or Wayland); without one, or in a
# build without Qt, korlan starts alone (SDL may still find a console screen).
if [ -x "$root/out/bin/quarveline" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$root/out/bin/quarveline"
fi
exec "$root/out/bin/korlan"
