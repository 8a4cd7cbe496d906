#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs each of them.
# Arguments are passed to every benchmark program (for example a filter).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCH=ON -DORVANE_TESTS=OFF
cmake --build build-bench --parallel "$(nproc)"
for program in build-bench/bench/*/bench_*; do
  [[ -x "$program" ]] || continue
  echo "== $(basename "$program")"
  "$program" "$@"
done
