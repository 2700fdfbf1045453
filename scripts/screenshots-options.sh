#!/usr/bin/env bash
# Screenshots of the device option dialogs, the options menu and the
# sound-effect bar of the home page against the emulated amplifier under
# Xvfb: linked, and cascaded where a dialog shows both units, in Chinese,
# English and Japanese at the scales 1.0 (96 dpi) and 1.35 (144 dpi). The
# language comes from a settings folder of its own, the scale from the
# virtual screen, as at start-up. The pictures stay out of the repository.
#
#   scripts/screenshots-options.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
out=${2:-/tmp/options-shots}
app="$build/tests/tonalyx-emulated"
[ -x "$app" ] || { echo "no $app: build with -DTONALYX_TESTS=ON first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run missing: apt-get install -y xvfb" >&2; exit 1; }
mkdir -p "$out"

# name, then the options of tonalyx-emulated
shots=(
    "home|"
    "menu|--open options"
    "amp|--open amp"
    "zone|--open zone"
    "noise|--open noise"
    "delayoff|--open delayoff"
    "reset|--open reset"
    "sensitivity|--open sensitivity"
    "sensitivity-master-cascaded|--cascade --open sensitivity"
    "sensitivity-slave-cascaded|--cascade --open sensitivity2"
    "lock|--open lock"
    "unlock|--open unlock"
)
languages=("zh:2" "en:1" "ja:3")
dpis=("1.0:96:1600x1000" "1.35:144:2400x1400")

config=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$config" "$runtime"' EXIT
for lang in "${languages[@]}"; do
    mkdir -p "$config/$lang/KV QBT-R370-55NL"
    printf '[General]\nLang=%s\n' "${lang#*:}" >"$config/$lang/KV QBT-R370-55NL/Setting.conf"
done

for dpi in "${dpis[@]}"; do
    IFS=: read -r scale dots screen <<<"$dpi"
    for lang in "${languages[@]}"; do
        for shot in "${shots[@]}"; do
            name="${shot%%|*}-${lang%%:*}-$scale"
            read -r -a options <<<"${shot#*|}"
            XDG_CONFIG_HOME="$config/$lang" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
                xvfb-run -a -s "-screen 0 ${screen}x24 -dpi $dots" \
                "$app" --no-splash --screenshot "$out/$name.png" --after 6000 \
                "${options[@]}" >"$out/$name.txt" 2>"$out/$name.log" || echo "$name failed" >&2
            echo "$out/$name.png"
        done
    done
done
