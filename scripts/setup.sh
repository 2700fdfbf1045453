#!/usr/bin/env bash
# Installs the Debian packages the project builds with, when any is missing.
# Sourced by run.sh and test.sh.
# iputils-ping: the online check runs ping; desktop-file-utils: test.sh
# validates the desktop entry.
# qttranslations5-l10n: Qt's own dialogs in Chinese and Japanese.
TONALYX_PACKAGES=(build-essential cmake pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools
    libqt5svg5-dev qttranslations5-l10n libhidapi-dev libudev-dev fonts-noto-cjk xvfb iputils-ping desktop-file-utils)
# clang builds the fuzz targets and the second build of the tests; it is
# optional for the application itself.
TONALYX_OPTIONAL_PACKAGES=(clang libclang-rt-14-dev)

tonalyx_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

tonalyx_setup() {
    local missing
    missing=$(tonalyx_missing_packages "${TONALYX_PACKAGES[@]}" "${TONALYX_OPTIONAL_PACKAGES[@]}")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
    else
        echo "Missing packages; install them with:" >&2
        echo "  sudo apt-get install -y $(echo $missing)" >&2
        missing=$(tonalyx_missing_packages "${TONALYX_PACKAGES[@]}")
        [ -z "$missing" ] || return 1
    fi
}
