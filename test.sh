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

# The run ends with one line for all of it: every stage passed, with the number of test
# programs run, or the stage it stopped in, as "STAGE: N passed, N failed".
if $quick; then
  stages=(formatting lint boundary tests)
else
  stages=(formatting lint boundary tests package sanitizers fuzzer web)
fi
stage=""
stage_passed=0
stage_failed=1
programs=0
log=$(mktemp)
finish() {
  local status=$?
  rm -f "$log"
  [ -n "$stage" ] || exit "$status"
  echo
  if [ "$status" -eq 0 ]; then
    local names
    names=$(printf '%s, ' "${stages[@]}")
    echo "All ${#stages[@]} stages passed: ${names%, } ($programs test programs)."
    echo "test.sh: $programs passed, 0 failed"
  else
    echo "test.sh stopped in its stage \"$stage\" (exit code $status); the lines above say why."
    echo "$stage: $stage_passed passed, $stage_failed failed"
  fi
  exit "$status"
}
trap finish EXIT
begin() {
  stage=$1
  stage_passed=0
  stage_failed=1
  shift
  echo "== $* =="
}
# ctest, with its own count kept for the closing line.
run_ctest() {
  local status=0
  ctest "$@" 2>&1 | tee "$log" || status=$?
  local summary
  summary=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$log")
  if [ -n "$summary" ]; then
    local failed all
    read -r failed all <<<"$summary"
    stage_failed=$failed
    stage_passed=$((all - failed))
  fi
  [ "$status" -eq 0 ] || return "$status"
  programs=$((programs + stage_passed))
}

begin formatting "formatting (clang-format, .clang-format)"
# The tracked files of these names; outside a git checkout, every such file but those in build
# folders and installed modules.
tracked() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- "$@"
  else
    local patterns=() p
    for p in "$@"; do patterns+=(-o -name "$p"); done
    find . \( -path './build*' -o -name node_modules \) -prune -o \( -false "${patterns[@]}" \) \
      -print0
  fi
}
if ! tracked '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror; then
  echo "The files above are not formatted as .clang-format says. To format them:" >&2
  echo "  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i" >&2
  exit 1
fi

begin lint "shellcheck; flake8 (.flake8) on the test drivers; eslint and prettier (tools/lint) on the JavaScript"
tracked '*.sh' | xargs -0 shellcheck -x
tracked '*.py' | xargs -0 flake8
# eslint and prettier come from npm, at the versions tools/lint/package-lock.json pins.
ensure_node
if ! (cd tools/lint && npm ci --no-audit --no-fund >/dev/null); then
  echo "npm could not install the linters (tools/lint/package-lock.json)." >&2
  echo "It needs the npm registry; run 'cd tools/lint && npm ci' to see why." >&2
  exit 1
fi
tracked '*.js' '*.mjs' | xargs -0 tools/lint/node_modules/.bin/eslint --config tools/lint/eslint.config.js
if ! tracked '*.js' '*.mjs' |
  xargs -0 tools/lint/node_modules/.bin/prettier --config tools/lint/.prettierrc.json --check --log-level warn; then
  echo "The files above are not formatted as tools/lint/.prettierrc.json says. To format them:" >&2
  echo "  git ls-files -z -- '*.js' '*.mjs' | xargs -0 tools/lint/node_modules/.bin/prettier --config tools/lint/.prettierrc.json --write" >&2
  exit 1
fi

begin boundary "the window's code uses only the layer (tools/check-boundary.sh)"
tools/check-boundary.sh

begin tests "build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j"$jobs"
if $quick; then
  # The slow ones: the random user, the soak, the storms, the accessibility bus.
  run_ctest --test-dir build --output-on-failure -j"$jobs" -LE slow
  echo "Quick run: the slow tests, the package, the sanitizers, the fuzzer and the web page are"
  echo "left to ./test.sh."
  exit 0
fi
run_ctest --test-dir build --output-on-failure -j"$jobs"

begin package "the Debian package under lintian, and the manual page"
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-package -j"$jobs" --target minmax
rm -f build-package/*.deb
(cd build-package && cpack -G DEB >/dev/null)
# lintian warns a root shell against unpacking packages it does not trust; this one is our own.
lintian_root=()
[ "$(id -u)" -ne 0 ] || lintian_root=(--allow-root)
lintian "${lintian_root[@]}" --fail-on error,warning build-package/*.deb
# In a UTF-8 locale whatever the shell has: the page is checked, not the terminal it would be
# shown on (an ASCII one has no glyph for "Ň").
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l dist/minmax.1 2>&1 >/dev/null)
if [ -n "$man_warnings" ]; then
  echo "man -l dist/minmax.1 warns:" >&2
  echo "$man_warnings" >&2
  exit 1
fi

begin sanitizers "the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DMINMAX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
# Any report, leaks included, ends the test program with an error.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_ctest --test-dir build-asan --output-on-failure -j"$jobs"

begin fuzzer "StrToInt under libFuzzer"
tests/fuzz/run.sh 25

begin web "the web page: built with emscripten, tested in headless Chromium and Firefox"
ensure_packages "${WEB_PACKAGES[@]}"
ensure_node
# Debian 12 brings its current Firefox ESR through its security archive; the first release's is
# older than the web tests' driver works with.
firefox_major=$(firefox-esr --version 2>/dev/null | sed -n 's/^[^0-9]*\([0-9][0-9]*\)\..*/\1/p')
if [ -n "$firefox_major" ] && [ "$firefox_major" -lt 153 ]; then
  echo "Firefox ESR $firefox_major is older than the web tests run in (153 or newer)." >&2
  echo "Debian 12 gets the current one from its security archive: add bookworm-security to" >&2
  echo "apt's sources, as Debian's installer does, run 'apt-get update', then run this again." >&2
  exit 1
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON \
  -DBUILD_TESTING=ON >/dev/null
cmake --build build-web -j"$jobs"
# The test driver comes from npm, at the versions tests/web/package-lock.json pins.
if ! (cd tests/web && npm ci --no-audit --no-fund >/dev/null); then
  echo "npm could not install the web tests' driver (tests/web/package-lock.json)." >&2
  echo "It needs the npm registry; run 'cd tests/web && npm ci' to see why." >&2
  exit 1
fi
run_ctest --test-dir build-web --output-on-failure
