#!/bin/sh
# Installs what is missing, builds, and runs every test: once in a normal build,
# once the unit tests in a sanitizer build (ASan + UBSan).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
"$root/scripts/build.sh" "$root/build-sanitize" -DKORLAN_SANITIZE=ON -DKORLAN_WITH_FRONTEND=OFF -DKORLAN_WITH_BENCH=OFF
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE slow)
