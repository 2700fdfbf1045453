#!/usr/bin/env bash
# Screenshots of the EQ page against the emulated device under Xvfb: the
# linked unit and the cascaded pair, at UI scales 1.0 and 1.35, in Chinese,
# English and Japanese. Pictures go to the folder given (default
# /tmp/eqpage-shots) and never into the repository.
#
#   scripts/screenshots-eqpage.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-/tmp/build-eqpage}
out=${2:-/tmp/eqpage-shots}
exe="$build/tests/tonalyx-emulated"
[ -x "$exe" ] || { echo "build $exe first (cmake -DTONALYX_TESTS=ON)"; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install -y xvfb"; exit 1; }
mkdir -p "$out"

source "$root/scripts/shots-common.sh"
for s in "${scales[@]}"; do
    IFS=: read -r scale dpi screen <<<"$s"
    start_xvfb "$screen" "$dpi"
    for l in "${languages[@]}"; do
        IFS=: read -r lang code <<<"$l"
        for mode in linked cascaded; do
            extra=()
            [ "$mode" = cascaded ] && extra=(--cascade)
            shoot "$code" "$out/eqpage-$mode-$lang-$scale.png" "$mode $lang $scale" \
                "${extra[@]}" --page 1
        done
    done
    stop_xvfb
done
echo "pictures in $out"
