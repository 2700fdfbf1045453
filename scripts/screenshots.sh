#!/usr/bin/env bash
# Screenshots of the whole application against the emulated amplifier, under
# Xvfb: linked, alone and cascaded, in Chinese, English and Japanese, at the
# scales 1.0 (96 dpi) and 1.35 (144 dpi). The language comes from a settings
# folder of its own, the scale from the virtual screen, as at start-up.
#
#   scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR is a build with the tests (default build/test); the pictures go
# to OUT_DIR (default /tmp/shots), never into the repository. Later pages add
# their own views to the shots list below.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
out=${2:-/tmp/shots}
app="$build/tests/tonalyx-emulated"
[ -x "$app" ] || { echo "no $app: build with -DTONALYX_TESTS=ON first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run missing: apt-get install -y xvfb" >&2; exit 1; }
mkdir -p "$out"

# name, then the options of tonalyx-emulated; a page's own script may give
# its list in SHOTS, one "name|options" a line
shots=(
    "home-linked|"
    "home-cascaded|--cascade"
    "eq-linked|--page 1"
    "eq-cascaded|--page 1 --cascade"
    "delay-linked|--page 2"
    "delay-cascaded|--page 2 --cascade"
)
if [ -n "${SHOTS:-}" ]; then
    mapfile -t shots <<<"$SHOTS"
fi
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
                "$app" --no-splash --screenshot "$out/$name.png" --after 6000 --report \
                "${options[@]}" >"$out/$name.txt" 2>"$out/$name.log"
            echo "$out/$name.png: $(tr '\n' ' ' <"$out/$name.txt")"
        done
    done
done
