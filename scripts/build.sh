#!/bin/sh
# Configures and builds into build/ (or the folder given as $1, with extra cmake options after it).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$dir" "$@"
cmake --build "$dir" -j "$(nproc)"
