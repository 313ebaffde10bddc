#!/usr/bin/env bash
# Builds the benchmark in Release and prints every figure as the median over several runs, with
# its ratio against an empty window of the toolkit. Usage: bench/run.sh [runs]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
. ./deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"

runs=${1:-5}
build="build-bench"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMINMAX_BENCH=ON -DBUILD_TESTING=OFF \
  -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_floor bench_minmax bench_run >/dev/null

# Headless, as the tests run: the offscreen platform paints into memory like a real window.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} QT_QPA_OFFSCREEN_NO_GLX=1
exec "$build/bench/bench_run" "$runs"
