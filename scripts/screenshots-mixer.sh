#!/usr/bin/env bash
# Screenshots of the source panels (single-zone and two-zone layouts of the
# home page), the master volume and the mixer page against the emulated
# device under Xvfb: the linked unit and the cascaded pair, at UI scales 1.0
# and 1.35, in Chinese, English and Japanese. Pictures go to the folder given
# (default /tmp/mixer-shots) and never into the repository.
#
#   scripts/screenshots-mixer.sh [BUILD_DIR] [OUT_DIR] [SCALES] [LANGUAGES]
#
# SCALES and LANGUAGES narrow a run, e.g. "1.0" and "en".
set -euo pipefail
build=${1:-/tmp/build-mixer}
out=${2:-/tmp/mixer-shots}
only_scales=${3:-}
only_languages=${4:-}
exe="$build/tests/tonalyx-emulated"
[ -x "$exe" ] || { echo "build $exe first (cmake -DTONALYX_TESTS=ON)"; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install -y xvfb"; exit 1; }
mkdir -p "$out"

# UI scale 1.0 at 96 dpi; 1.35 at 144 dpi (1.5 - 0.15) on a screen large
# enough that the window is not shrunk to fit.
scales=("1.0:96:1600x1000" "1.35:144:2400x1400")
# Setting "Lang": 1 English, 2 Chinese, 3 Japanese.
languages=("en:1" "zh:2" "ja:3")
# The home page in one zone and in two, and the mixer page.
views=("home:--zones 1" "zones:--zones 2" "mixer:--zones 1 --page 3")
for s in "${scales[@]}"; do
    IFS=: read -r scale dpi screen <<<"$s"
    [ -n "$only_scales" ] && [[ " $only_scales " != *" $scale "* ]] && continue
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi "$dpi" -nolisten tcp 3>"$displayfile" &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$displayfile" ] && break; sleep 0.1; done
    display=$(cat "$displayfile")
    rm -f "$displayfile"
    for l in "${languages[@]}"; do
        IFS=: read -r lang code <<<"$l"
        [ -n "$only_languages" ] && [[ " $only_languages " != *" $lang "* ]] && continue
        for mode in linked cascaded; do
            for v in "${views[@]}"; do
                IFS=: read -r view what <<<"$v"
                config=$(mktemp -d)
                runtime=$(mktemp -d)
                mkdir -p "$config/KV QBT-R370-55NL"
                printf '[General]\nLang=%s\n' "$code" >"$config/KV QBT-R370-55NL/Setting.conf"
                extra=()
                [ "$mode" = cascaded ] && extra+=(--cascade)
                # shellcheck disable=SC2206
                [ -n "$what" ] && extra+=($what)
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
