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

echo "== the Debian package under lintian, and the manual page =="
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-package -j"$jobs" --target minmax
rm -f build-package/*.deb
(cd build-package && cpack -G DEB >/dev/null)
lintian --fail-on error,warning build-package/*.deb
man_warnings=$(MANWIDTH=80 man --warnings -l dist/minmax.1 2>&1 >/dev/null)
if [ -n "$man_warnings" ]; then
  echo "man -l dist/minmax.1 warns:" >&2
  echo "$man_warnings" >&2
  exit 1
fi

echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DMINMAX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
# Any report, leaks included, ends the test program with an error.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== StrToInt under libFuzzer =="
tests/fuzz/run.sh 25
