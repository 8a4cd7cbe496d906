#!/usr/bin/env bash
# usage: scripts/dialog-screenshots.sh [FOLDER]
# Opens Rinmoor 2's dialog as a new user would (the README's dialog command on the shipped
# sample, on a 1280 x 800 virtual display with a session bus of its own, with empty
# preference folders) and saves pictures of the screen in FOLDER (default:
# dialog-screenshots): first-run.png (the usage-statistics question of a first run),
# opened.png (the dialog once the automatic profile is applied), reduce.png (the Reduce
# page) and settings.png (the settings dialog). The run answers the first-run screen with
# "No", closes the settings with Escape and ends the dialog with Cancel, so no image is
# written. It prints what it found wrong on the screens (lines starting with PROBLEM:).
# ORVANE_BUILD_DIR names the build folder (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANE_BUILD_DIR:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out=$(mkdir -p "${1:-dialog-screenshots}" && cd "${1:-dialog-screenshots}" && pwd)
home=$(mktemp -d "${TMPDIR:-/tmp}/rinmoor-screenshots.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data"
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  dbus-run-session -- "$root/scripts/with-xvfb.sh" --screen 1280x800x24 \
  "$root/plugin/rinmoor/bundle/tests/walk-dialog.py" "$out" cancel -- \
  "$build/host/orvane-host" apply "$build/plugin/rinmoor/bundle/Rinmoor 2.plugin" \
  --dialog --in "$root/samples/noisy-street.tif" --out "$home/not-written.tif" \
  2> >(grep -v -e '^dbus-daemon' -e 'SpiRegistry' >&2) || true
rm -f "$out"/*.ocr.png
ls "$out"
