#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs each of them.
# Arguments are passed to every benchmark program (for example a filter).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --bench
# Some benchmarks drive the test programs' kits (headless applications, window scenes), which
# exist only with the tests configured; the benchmarks' target builds none of the test programs.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCH=ON -DORVANE_TESTS=ON
cmake --build build-bench --parallel "$(nproc)" --target orvane_benchmarks
# The window benchmarks need an X display; without one each runs under a virtual one.
runner=()
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
  runner=(scripts/with-xvfb.sh --screen 1280x800x24)
fi
for program in build-bench/bench/*/bench_*; do
  [[ -x "$program" ]] || continue
  echo "== $(basename "$program")"
  "${runner[@]}" "$program" "$@"
done
