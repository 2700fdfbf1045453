#!/usr/bin/env bash
# Installs the Debian packages a command needs, when any is missing.
# Sourced by run.sh (tonalyx_setup run) and test.sh (tonalyx_setup test).
# Building and running: iputils-ping, the online check runs ping;
# qttranslations5-l10n, Qt's own dialogs in Chinese and Japanese.
TONALYX_RUN_PACKAGES=(build-essential cmake pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools
    libqt5svg5-dev qttranslations5-l10n libhidapi-dev libudev-dev fonts-noto-cjk iputils-ping)
# The tests and checks of test.sh and the screenshots add: desktop-file-utils
# and appstream validate the desktop entry and the metainfo, dpkg-dev
# (dpkg-shlibdeps) gives the Debian package its Depends, lintian checks it,
# xvfb is the screenshots' display.
TONALYX_TEST_PACKAGES=(desktop-file-utils appstream dpkg-dev lintian xvfb)
# clang builds the fuzz targets and the second build of the tests, Ninja
# (ninja-build) that second build; test.sh goes on without them.
TONALYX_OPTIONAL_PACKAGES=(clang libclang-rt-14-dev ninja-build)

tonalyx_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

# tonalyx_setup run|test
tonalyx_setup() {
    local required=("${TONALYX_RUN_PACKAGES[@]}") optional=() missing
    if [ "$1" = test ]; then
        required+=("${TONALYX_TEST_PACKAGES[@]}")
        optional=("${TONALYX_OPTIONAL_PACKAGES[@]}")
    fi
    missing=$(tonalyx_missing_packages "${required[@]}" "${optional[@]}")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
    else
        echo "Missing packages; install them with:" >&2
        echo "  sudo apt-get install -y $(echo $missing)" >&2
        missing=$(tonalyx_missing_packages "${required[@]}")
        [ -z "$missing" ] || return 1
    fi
}
