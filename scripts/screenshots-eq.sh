#!/usr/bin/env bash
# Pictures of the EQ response graph at scales 1.0 and 1.35 in Chinese,
# English and Japanese, linked and cascaded, with a node selected. The EQ
# page does not hold the graph yet, so the graph's look test renders it on a
# skinned page and writes the pictures:
#   scripts/screenshots-eq.sh [OUTPUT_DIR]   (default: build/screenshots-eq)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build/screenshots-eq"}
build="$root/build/screenshots"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTONALYX_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tuning_tst_ccfstatic
mkdir -p "$out"
TONALYX_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=offscreen "$build/tests/tuning_tst_ccfstatic" look
ls "$out"
