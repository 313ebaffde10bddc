#!/usr/bin/env bash
# Builds the StrToInt fuzz target with clang's libFuzzer and runs it for a bounded time.
# Usage: tests/fuzz/run.sh [SECONDS]   (default 60; the build goes to build-fuzz, or $FUZZ_BUILD)
# New inputs that reach new code are kept in the build folder, so the committed seeds stay small.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}

command -v clang++ >/dev/null 2>&1 ||
  { echo "clang++ is missing: install clang and libclang-rt-14-dev (see deps.sh)." >&2; exit 1; }
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" >/dev/null

mkdir -p "$build/corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
log="$build/last-run.log"
if ! "$build/fuzz_strtoint" "$build/corpus" "$here/corpus" -max_total_time="$seconds" -max_len=512 \
    -print_final_stats=1 -artifact_prefix="$build/" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "fuzz_strtoint found a problem; the input that shows it is in $build/ (crash-*)" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
seeds=$(find "$here/corpus" -type f | wc -l)
kept=$(find "$build/corpus" -type f | wc -l)
echo "fuzz_strtoint: $runs inputs in ${seconds} s, no disagreement; corpus $seeds seeds + $kept found"
