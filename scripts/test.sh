#!/usr/bin/env bash
# The one test command: installs what is missing, builds into build/ and runs
# every test, after checking that every C and C++ source is formatted by the
# repository's .clang-format. ORVANE_SANITIZE=OFF builds without AddressSanitizer and
# UndefinedBehaviorSanitizer; ORVANE_TSAN=ON builds with ThreadSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# Sources tracked by git only, so that build trees and generated files are never checked.
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format-15 --dry-run --Werror

sanitize=${ORVANE_SANITIZE:-ON}
tsan=${ORVANE_TSAN:-OFF}
if [[ "$tsan" == "ON" ]]; then
  sanitize=OFF
fi
build=${ORVANE_BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_SANITIZE="$sanitize" -DORVANE_TSAN="$tsan"
cmake --build "$build" --parallel "$(nproc)"

# The twenty slowest steps of the build, from Ninja's log (the latest run of each output). The
# last filter reads all of its input, so that no step of the pipe ends early on a closed pipe,
# which pipefail would take for a failure.
echo "Slowest build steps (seconds, output):"
awk -F'\t' '!/^#/ { took[$4] = ($2 - $1) / 1000 } END { for (o in took) printf "%8.1f  %s\n", took[o], o }' \
  "$build/.ninja_log" | sort -rn | awk 'NR <= 20'

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
# The window tests need an X display; without one they run under a virtual one.
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
  scripts/with-xvfb.sh --screen 1280x800x24 ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
else
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
fi
