#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, (with --bench) the
# benchmarks' peer libraries and (with --fuzz) the fuzz targets' compiler need.
# Safe to run again: it only calls apt-get when a package is missing, and fails
# loudly when one cannot be installed.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # the formatting check of scripts/test.sh (the first version that inserts braces)
  clang-format-15
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # setpriv, which runs a test as an unprivileged user when the tests run as root
  util-linux
  # boost: threads, system, filesystem, date and time
  libboost-thread-dev libboost-system-dev libboost-filesystem-dev libboost-date-time-dev
  # image files, metadata and XML
  zlib1g-dev libpng-dev libjpeg-dev libtiff-dev libexempi-dev libexpat1-dev librapidxml-dev
  # OpenGL through Mesa, windows through GLFW over X11, headless display
  libglm-dev libglew-dev libegl-dev libgl-dev libegl1-mesa-dev libgl1-mesa-dev libosmesa6-dev
  libgles-dev libgbm-dev libglfw3-dev libx11-dev libxext-dev libxrandr-dev libxfixes-dev libxi-dev libxss-dev libxtst-dev xvfb xauth
  # the sans face with the metrics of "Arial", which the classic controls draw in
  fonts-liberation2
  # the sans face the toolkit's font tests and small program register (DejaVu Sans)
  fonts-dejavu-core
  # text, colour, network, wxWidgets
  libfreetype-dev libfontconfig-dev liblcms2-dev libcurl4-openssl-dev libssl-dev libwxgtk3.2-dev
  # the classic controls' window tests reset pango's font map; wxWidgets' headers read GLib's,
  # cairo's and HarfBuzz's
  libpango1.0-dev libcairo2-dev libglib2.0-dev libharfbuzz-dev
  # the filters' tests compare with OpenCV's box filter, remap and histogram (core and imgproc),
  # the HDR response tests with its Robertson and Debevec calibration and merges (photo)
  libopencv-core-dev libopencv-imgproc-dev libopencv-photo-dev
  # the browser launcher behind the classic screens' links (xdg-open)
  xdg-utils
  # the dialog runs of the window tests: keys typed through XTEST, a picture of the screen
  xdotool x11-apps
  # the walk of the shipped dialog: a session bus with the accessibility bus, its window tree
  # read through AT-SPI, screenshots and the screens' text read back
  dbus at-spi2-core python3-pyatspi imagemagick tesseract-ocr tesseract-ocr-eng
)

bench_packages=(
  # peers that the benchmarks run the same work through
  libtbb-dev libvips-dev libvips-tools libopencv-dev imagemagick
  # ImageMagick's C interface, for its operations run in the benchmark's own process
  libmagickwand-dev
  # exempi's command-line tool beside the metadata parser and writer
  exempi
  # exposure fusion and hugin's deghosting HDR merge beside Tessel's merge graph
  enfuse hugin-tools
  # arithmetic of the benchmark scripts
  bc
)

fuzz_packages=(
  # clang and its libFuzzer runtime for the fuzz targets (cmake -DORVANE_FUZZ=ON)
  clang libclang-rt-14-dev
)

for arg in "$@"; do
  case "$arg" in
    --bench) packages+=("${bench_packages[@]}") ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  sudo=sudo
else
  sudo=
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
