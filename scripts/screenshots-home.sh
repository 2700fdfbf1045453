#!/usr/bin/env bash
# Screenshots of the home page, the options menu and the About box against
# the emulated device under Xvfb: the linked unit and the cascaded pair, at
# UI scales 1.0 and 1.35, in Chinese, English and Japanese. Pictures go to
# the folder given (default /tmp/home-shots) and never into the repository.
#
#   scripts/screenshots-home.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
build=${1:-/tmp/build-nav}
out=${2:-/tmp/home-shots}
exe="$build/tests/tonalyx-emulated"
[ -x "$exe" ] || { echo "build $exe first (cmake -DTONALYX_TESTS=ON)"; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install -y xvfb"; exit 1; }
mkdir -p "$out"

# UI scale 1.0 at 96 dpi; 1.35 at 144 dpi (1.5 - 0.15) on a screen large
# enough that the window is not shrunk to fit.
scales=("1.0:96:1600x1000" "1.35:144:2400x1400")
# Setting "Lang": 1 English, 2 Chinese, 3 Japanese.
languages=("en:1" "zh:2" "ja:3")
# What is shown over the home page: nothing, the options menu, the About box.
views=("home:" "options:options" "about:about")
for s in "${scales[@]}"; do
    IFS=: read -r scale dpi screen <<<"$s"
    # Xvfb picks a free display and writes its number to the pipe.
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi "$dpi" -nolisten tcp 3>"$displayfile" &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$displayfile" ] && break; sleep 0.1; done
    display=$(cat "$displayfile")
    rm -f "$displayfile"
    for l in "${languages[@]}"; do
        IFS=: read -r lang code <<<"$l"
        for mode in linked cascaded; do
            for v in "${views[@]}"; do
                IFS=: read -r view what <<<"$v"
                # Settings and device claim of this run only.
                config=$(mktemp -d)
                runtime=$(mktemp -d)
                mkdir -p "$config/KV QBT-R370-55NL"
                printf '[General]\nLang=%s\n' "$code" >"$config/KV QBT-R370-55NL/Setting.conf"
                extra=()
                [ "$mode" = cascaded ] && extra+=(--cascade)
                [ -n "$what" ] && extra+=(--open "$what")
                file="$out/$view-$mode-$lang-$scale.png"
                DISPLAY=":$display" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
                    ASAN_OPTIONS=detect_leaks=0 \
                    "$exe" --no-splash "${extra[@]}" --screenshot "$file" --after 6000 --report \
                    | sed "s|^|$view $mode $lang $scale: |"
                rm -rf "$config" "$runtime"
            done
        done
    done
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
done
echo "pictures in $out"
