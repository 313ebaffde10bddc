#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")"
. ./deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build and test =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DMINMAX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
# Any report ends the test program with an error. Leaks inside Qt itself are listed, with the
# reason, in tests/sanitizers/lsan.supp. Qt is built without frame pointers, so a leak that is
# matched by the test that causes it needs the slow unwinder, which only those tests get.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
full_stacks='^tst_accessibility$'
ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 \
  ctest --test-dir build-asan --output-on-failure -R "$full_stacks"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E "$full_stacks"

echo "== StrToInt under libFuzzer =="
tests/fuzz/run.sh 25
