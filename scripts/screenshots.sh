#!/usr/bin/env bash
# Screenshots of the whole application against the emulated amplifier, under
# Xvfb: every view (the pages, the About box, the options menu and each
# device option dialog, the questions of the factory reset, the tweeter
# protection and a preset slot, the firmware update and its progress, the
# message of a device the user may not open, the preset views and the file
# dialogs of scene files), linked alone and cascaded, in Chinese, English
# and Japanese, at the scales 1.0 (96 dpi), 1.35 (144 dpi), 1.6 (168 dpi, a
# 175 % desktop) and 1.85 (192 dpi, a 200 % desktop), with the widest values
# the device's fields hold. The language comes from a settings folder of its
# own, the scale from the virtual screen, as at start-up.
#
#   scripts/screenshots.sh [BUILD_DIR [OUT_DIR [FILTER [SETTINGS_DIR]]]]
#
# BUILD_DIR is a build with the tests (default build/test); the pictures go
# to OUT_DIR (default /tmp/shots), never into the repository, named
# VIEW-MODE-LANG-SCALE.png. FILTER is a shell pattern of those names to take
# (default all), e.g. 'eq*', 'option-*' or '*-cascaded-en-1.85'. Each
# picture has a settings folder of its own, unless SETTINGS_DIR is given:
# then a run finds what the last left there, its language and scene folder
# apart (what Qt keeps of its file dialogs, say, for the same view at another
# scale in a second run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
out=${2:-/tmp/shots}
filter=${3:-*}
settings=${4:-}
app="$build/tests/tonalyx-emulated"
presets="$build/tests/presets-shots"
for exe in "$app" "$presets"; do
    [ -x "$exe" ] || { echo "no $exe: build with -DTONALYX_TESTS=ON first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb missing: apt-get install -y xvfb" >&2; exit 1; }
mkdir -p "$out"

# name|program|options: program "app" is tonalyx-emulated, "presets" the
# preset views' own presets-shots.
views=(
    "home|app|--page 0 --zones 1"
    "home-zones|app|--page 0 --zones 2"
    "eq|app|--page 1"
    "eq-secondunit|app|--page 1 --second-unit"
    "eq-rolemenu|app|--page 1 --open rolemenu"
    "eq-linkmenu|app|--page 1 --open linkmenu"
    "delay|app|--page 2"
    "mixer|app|--page 3"
    "mixer-seeded|app|--page 3 --seed-mix"
    "about|app|--open about"
    "options|app|--open options"
    "option-amp|app|--open amp"
    "option-zone|app|--open zone"
    "option-noise|app|--open noise"
    "option-delayoff|app|--open delayoff"
    "option-reset|app|--open reset"
    "option-sensitivity|app|--open sensitivity"
    "option-sensitivity2|app|--open sensitivity2"
    "option-lock|app|--open lock"
    "option-unlock|app|--open unlock"
    "message-factory|app|--open factory"
    "message-tweeter|app|--open tweeter"
    "message-slot|app|--open slot"
    "upgrade|app|--open upgrade"
    "upgrade-progress|app|--open upgradeprogress"
    "message-nopermission|app|--open nopermission"
    "presets-filemenu|presets|--view filemenu"
    "presets-namedialog|presets|--view namedialog"
    "presets-panel|presets|--view panel"
    "presets-panel-zones|presets|--view panel --zones"
    "presets-message|presets|--view message"
    "presets-filesave|presets|--view filesave"
    "presets-fileopen|presets|--view fileopen"
)
modes=("linked:" "cascaded:--cascade")
# The UI scale is dpi / 96 - 0.15 above 120 dpi: 1.0 at 96 dpi, 1.35 at 144,
# 1.6 at 168, 1.85 at 192, each on a screen large enough that the window is
# not shrunk to fit.
scales=("1.0:96:1600x1000" "1.35:144:2400x1400" "1.6:168:2400x1400" "1.85:192:2600x1500")
# Setting "Lang": 1 English, 2 Chinese, 3 Japanese.
languages=("zh:2" "en:1" "ja:3")

xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT

# start_xvfb SCREEN DPI: an Xvfb on a free display; sets display and xvfb.
# Its complaints about displays taken while it looks for a free one go to
# xvfb.log.
start_xvfb() {
    local displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -dpi "$2" -nolisten tcp 3>"$displayfile" \
        2>>"$out/xvfb.log" &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$displayfile" ] && break; sleep 0.1; done
    display=$(cat "$displayfile")
    rm -f "$displayfile"
    [ -n "$display" ] || { echo "Xvfb did not start, see $out/xvfb.log" >&2; exit 1; }
}

stop_xvfb() {
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=
}

# shoot NAME LANG_CODE PROGRAM OPTIONS...: one picture, NAME.png, with the
# program's report prefixed by NAME and its errors in NAME.log.
shoot() {
    local name=$1 code=$2 program=$3 config runtime
    shift 3
    local command=("$app" --no-splash --after 6000 --report)
    [ "$program" = presets ] && command=("$presets" --after 5000)
    # Settings (unless kept) and the device lock of a run of its own, so that
    # nothing of another session (or another user of the emulator) stands in
    # the way.
    config=${settings:-$(mktemp -d)}
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    mkdir -p "$config/KV QBT-R370-55NL" "$config/scenes"
    printf '[General]\nLang=%s\n' "$code" >"$config/KV QBT-R370-55NL/Setting.conf"
    # The folder the file dialogs open, with a few scene files in it.
    printf '[General]\nPreset_Path=%s\n' "$config/scenes" >"$config/KV QBT-R370-55NL/PC_File.conf"
    touch "$config/scenes/Club.jssh" "$config/scenes/Stage 7CH Front.jssh" \
        "$config/scenes/Winter tuning.jssh" "$config/scenes/All presets.jsah"
    DISPLAY=":$display" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS=detect_leaks=0 \
        "${command[@]}" "$@" --screenshot "$out/$name.png" 2>"$out/$name.log" \
        | sed "s|^|$name: |" || echo "$name: exit ${PIPESTATUS[0]}" >&2
    [ -s "$out/$name.png" ] || echo "$name: no picture" >&2
    [ -n "$settings" ] || rm -rf "$config"
    rm -rf "$runtime"
}

for s in "${scales[@]}"; do
    IFS=: read -r scale dpi screen <<<"$s"
    for l in "${languages[@]}"; do
        IFS=: read -r lang code <<<"$l"
        for v in "${views[@]}"; do
            IFS='|' read -r view program options <<<"$v"
            for m in "${modes[@]}"; do
                IFS=: read -r mode extra <<<"$m"
                name="$view-$mode-$lang-$scale"
                # shellcheck disable=SC2053
                [[ $name == $filter ]] || continue
                [ -n "$xvfb" ] || start_xvfb "$screen" "$dpi"
                read -r -a args <<<"$options $extra --widest"
                shoot "$name" "$code" "$program" "${args[@]}"
            done
        done
    done
    [ -z "$xvfb" ] || stop_xvfb
done
echo "pictures in $out"
