#!/usr/bin/env bash
# Screenshots of the home page, the options menu and the About box against
# the emulated device under Xvfb: the linked unit and the cascaded pair, at
# UI scales 1.0 and 1.35, in Chinese, English and Japanese. Pictures go to
# the folder given (default /tmp/home-shots) and never into the repository.
#
#   scripts/screenshots-home.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-/tmp/build-nav}
out=${2:-/tmp/home-shots}
exe="$build/tests/tonalyx-emulated"
[ -x "$exe" ] || { echo "build $exe first (cmake -DTONALYX_TESTS=ON)"; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install -y xvfb"; exit 1; }
mkdir -p "$out"

source "$root/scripts/shots-common.sh"
# What is shown over the home page: nothing, the options menu, the About box.
views=("home:" "options:options" "about:about")
for s in "${scales[@]}"; do
    IFS=: read -r scale dpi screen <<<"$s"
    start_xvfb "$screen" "$dpi"
    for l in "${languages[@]}"; do
        IFS=: read -r lang code <<<"$l"
        for mode in linked cascaded; do
            for v in "${views[@]}"; do
                IFS=: read -r view what <<<"$v"
                extra=()
                [ "$mode" = cascaded ] && extra+=(--cascade)
                [ -n "$what" ] && extra+=(--open "$what")
                shoot "$code" "$out/$view-$mode-$lang-$scale.png" "$view $mode $lang $scale" \
                    "${extra[@]}"
            done
        done
    done
    stop_xvfb
done
echo "pictures in $out"
