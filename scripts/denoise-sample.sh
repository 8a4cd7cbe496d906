#!/usr/bin/env bash
# usage: scripts/denoise-sample.sh [--dialog] [OUT]
# The main job from a fresh clone: installs what is missing, builds the host and
# Rinmoor 2 optimised into build-release/ (apart from the tests' sanitizer build),
# and lets Rinmoor 2 remove the noise of the shipped sample, writing OUT
# (clean.tif in the current folder by default). Without a display the batch run
# gets a virtual one; with --dialog the dialog opens on the display that is set
# (OK or Return writes the result, Cancel or Escape writes nothing). Exits 0
# exactly when the result was written whole.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

dialog=()
if [[ "${1:-}" == "--dialog" ]]; then
  dialog=(--dialog)
  shift
fi
out=${1:-clean.tif}
[[ "$out" == /* ]] || out="$PWD/$out"
if ((${#dialog[@]})) && [[ -z "${DISPLAY:-}" ]]; then
  echo "denoise-sample: the dialog needs a display; none is set (DISPLAY)." >&2
  echo "  scripts/with-xvfb.sh scripts/denoise-sample.sh --dialog opens it on a virtual one." >&2
  exit 2
fi

"$here/scripts/install-deps.sh"

build="$here/build-release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_SANITIZE=OFF -DORVANE_TSAN=OFF -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target orvane-host orvane_plugin_rinmoor2

host="$build/host/orvane-host"
bundle="$build/plugin/rinmoor/bundle/Rinmoor 2.plugin"
run=("$host" apply "$bundle" "${dialog[@]}" --in "$here/samples/noisy-street.tif" --out "$out"
  --progress)
status=0
if [[ -z "${DISPLAY:-}" ]]; then
  "$here/scripts/with-xvfb.sh" --screen 1280x800x24 "${run[@]}" || status=$?
else
  "${run[@]}" || status=$?
fi
if ((status != 0)); then
  # The host writes its output only whole and only on success.
  echo "denoise-sample: Rinmoor 2 ended with status $status; $out was not written." >&2
  exit "$status"
fi
echo "denoise-sample: the denoised image is $out"
