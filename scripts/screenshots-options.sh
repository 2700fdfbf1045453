#!/usr/bin/env bash
# Screenshots of the device option dialogs, the options menu and the
# sound-effect bar of the home page against the emulated amplifier under
# Xvfb, taken by scripts/screenshots.sh: linked, and cascaded where a dialog
# shows both units, in Chinese, English and Japanese at the scales 1.0 and
# 1.35. The pictures stay out of the repository.
#
#   scripts/screenshots-options.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
SHOTS="home|
menu|--open options
amp|--open amp
zone|--open zone
noise|--open noise
delayoff|--open delayoff
reset|--open reset
sensitivity|--open sensitivity
sensitivity-master-cascaded|--cascade --open sensitivity
sensitivity-slave-cascaded|--cascade --open sensitivity2
lock|--open lock
unlock|--open unlock" exec "$root/scripts/screenshots.sh" "${1:-$root/build/test}" "${2:-/tmp/options-shots}"
