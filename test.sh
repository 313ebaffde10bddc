#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, headless.
#   ./test.sh           everything
#   ./test.sh --quick   formatting, the boundary check, the Debug build and the tests not
#                       labelled slow (tests/CMakeLists.txt), for a few minutes' loop
set -euo pipefail
cd "$(dirname "$0")"

quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *)
    echo "usage: $0 [--quick]" >&2
    exit 2
    ;;
esac
. ./deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== formatting (clang-format, .clang-format) =="
# Every tracked source; outside a git checkout, every source but those in build folders.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h'
  else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
if ! sources | xargs -0 clang-format --dry-run -Werror; then
  echo "The files above are not formatted as .clang-format says. To format them:" >&2
  echo "  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i" >&2
  exit 1
fi

echo "== the window's code uses only the layer (tools/check-boundary.sh) =="
tools/check-boundary.sh

echo "== build and test =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j"$jobs"
if $quick; then
  # The slow ones: the random user, the soak, the storms, the accessibility bus.
  ctest --test-dir build --output-on-failure -j"$jobs" -LE slow
  echo "Quick run passed; the slow tests, the package, the sanitizers, the fuzzer and the web"
  echo "page are left to ./test.sh."
  exit 0
fi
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

echo "== the web page: built with emscripten, tested in headless Chromium =="
ensure_packages "${WEB_PACKAGES[@]}"
ensure_node
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON \
  -DBUILD_TESTING=ON >/dev/null
cmake --build build-web -j"$jobs"
# The test driver comes from npm, at the versions tests/web/package-lock.json pins.
if ! (cd tests/web && npm ci --no-audit --no-fund >/dev/null); then
  echo "npm could not install the web tests' driver (tests/web/package-lock.json)." >&2
  echo "It needs the npm registry; run 'cd tests/web && npm ci' to see why." >&2
  exit 1
fi
ctest --test-dir build-web --output-on-failure
