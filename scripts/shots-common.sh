# Shared by the screenshot scripts (sourced, not run): the scales and
# languages they cover, an Xvfb per scale and one run of tonalyx-emulated
# with settings of its own. The caller sets exe to the emulated executable.

# UI scale 1.0 at 96 dpi; 1.35 at 144 dpi (1.5 - 0.15) on a screen large
# enough that the window is not shrunk to fit.
scales=("1.0:96:1600x1000" "1.35:144:2400x1400")
# Setting "Lang": 1 English, 2 Chinese, 3 Japanese.
languages=("en:1" "zh:2" "ja:3")

# start_xvfb SCREEN DPI: an Xvfb on a free display; sets display and xvfb.
start_xvfb() {
    # Xvfb picks a free display and writes its number to the pipe.
    local displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -dpi "$2" -nolisten tcp 3>"$displayfile" &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$displayfile" ] && break; sleep 0.1; done
    display=$(cat "$displayfile")
    rm -f "$displayfile"
}

stop_xvfb() {
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
}

# shoot LANG_CODE FILE TAG [ARGS...]: one screenshot; the report lines are
# prefixed with TAG.
shoot() {
    local code=$1 file=$2 tag=$3 config runtime
    shift 3
    # Settings and the device lock of a run of its own, so that nothing of
    # another session (or another user of the emulator) stands in the way.
    config=$(mktemp -d)
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    mkdir -p "$config/KV QBT-R370-55NL"
    printf '[General]\nLang=%s\n' "$code" >"$config/KV QBT-R370-55NL/Setting.conf"
    DISPLAY=":$display" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS=detect_leaks=0 \
        "$exe" --no-splash "$@" --screenshot "$file" --after 6000 --report | sed "s|^|$tag: |"
    rm -rf "$config" "$runtime"
}
