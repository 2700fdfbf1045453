#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts Tonalyx.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
tonalyx_setup run

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTONALYX_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tonalyx
exec "$build/tonalyx" "$@"
