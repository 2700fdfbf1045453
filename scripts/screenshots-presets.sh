#!/usr/bin/env bash
# Screenshots of the presets over the emulated amplifier, under Xvfb: the
# file menu, the preset name dialog, the preset panel (one and two zones) and
# the question of a slot click; linked alone and cascaded, in Chinese,
# English and Japanese, at the scales 1.0 (96 dpi) and 1.35 (144 dpi). The
# language comes from a settings folder of its own, the scale from the
# virtual screen, as at start-up.
#
#   scripts/screenshots-presets.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR is a build with the tests (default build/test); the pictures go
# to OUT_DIR (default /tmp/shots-presets), never into the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
out=${2:-/tmp/shots-presets}
app="$build/tests/presets-shots"
[ -x "$app" ] || { echo "no $app: build with -DTONALYX_TESTS=ON first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run missing: apt-get install -y xvfb" >&2; exit 1; }
mkdir -p "$out"

# name, then the options of presets-shots
shots=(
    "filemenu|--view filemenu"
    "namedialog|--view namedialog"
    "panel|--view panel"
    "panel-zones|--view panel --zones"
    "message|--view message"
    "panel-cascaded|--view panel --cascade"
)
languages=("zh:2" "en:1" "ja:3")
dpis=("1.0:96" "1.35:144")

# The settings and the device locks of these runs are their own.
config=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$config" "$runtime"' EXIT
for lang in "${languages[@]}"; do
    mkdir -p "$config/$lang/KV QBT-R370-55NL"
    printf '[General]\nLang=%s\n' "${lang#*:}" >"$config/$lang/KV QBT-R370-55NL/Setting.conf"
done

for dpi in "${dpis[@]}"; do
    for lang in "${languages[@]}"; do
        for shot in "${shots[@]}"; do
            name="${shot%%|*}-${lang%%:*}-${dpi%%:*}"
            read -r -a options <<<"${shot#*|}"
            XDG_CONFIG_HOME="$config/$lang" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
                xvfb-run -a -s "-screen 0 1920x1080x24 -dpi ${dpi#*:}" \
                "$app" --screenshot "$out/$name.png" --after 5000 "${options[@]}" \
                >"$out/$name.log" 2>&1 || echo "$name: exit $?" >&2
            echo "$out/$name.png"
        done
    done
done
