#!/bin/sh
# Installs what is missing, builds and installs into out/, then starts the main job.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
cmake --install "$root/build" --prefix "$root/out"
exec "$root/out/bin/korlan"
