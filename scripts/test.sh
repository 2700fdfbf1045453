#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
tonalyx_setup

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTONALYX_SANITIZE=ON -DTONALYX_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/tests/xdg"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
if [ -x "$build/fuzz/run-fuzzers.sh" ]; then
    "$build/fuzz/run-fuzzers.sh"
fi
