#!/usr/bin/env bash
# Screenshots of the delay page (strips and car picture) against the emulated
# device under Xvfb: one unit linked and a cascaded pair, at UI scales 1.0
# and 1.35, in Chinese, English and Japanese. The pictures go to the folder
# given (default /tmp/delay-shots), never into the repository.
#
#   scripts/screenshots-delay.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
build=${1:-/tmp/build-delay}
out=${2:-/tmp/delay-shots}
exe="$build/tests/tonalyx-emulated"
[ -x "$exe" ] || { echo "build $exe first (cmake -DTONALYX_TESTS=ON)"; exit 1; }
command -v xvfb-run >/dev/null || { echo "Xvfb is missing: apt-get install -y xvfb"; exit 1; }
mkdir -p "$out"

# One picture: language code (Setting "Lang": 1 English, 2 Chinese, 3
# Japanese), dpi (96 gives scale 1.0, 144 gives 1.35), screen size, mode.
shoot() {
    local lang=$1 code=$2 scale=$3 dpi=$4 screen=$5 mode=$6
    local config
    config=$(mktemp -d)
    mkdir -p "$config/KV QBT-R370-55NL"
    printf '[General]\nLang=%s\n' "$code" >"$config/KV QBT-R370-55NL/Setting.conf"
    # A runtime folder of its own: the device claim of another running copy
    # (another developer's screenshots) must not keep this one from linking.
    mkdir -m 700 "$config/run"
    local args=(--no-splash --page 2 --screenshot "$out/delay-$mode-$lang-$scale.png" --after 6000 --report)
    [ "$mode" = cascaded ] && args+=(--cascade)
    XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$config/run" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
        xvfb-run -a -s "-screen 0 ${screen}x24 -dpi $dpi -nolisten tcp" "$exe" "${args[@]}" \
        | sed "s|^|$mode $lang $scale: |"
    rm -rf "$config"
}

for scale in "1.0 96 1600x1000" "1.35 144 2400x1400"; do
    for lang in "en 1" "zh 2" "ja 3"; do
        for mode in linked cascaded; do
            # shellcheck disable=SC2086
            shoot $lang $scale $mode
        done
    done
done
echo "pictures in $out"
