#!/usr/bin/env bash
# Lets the Orca screen reader listen to a short session with the program (Tab through the
# window, walkthroughs at pace 1000 and 0, step mode, predicting) and prints what Orca said.
# Slow and heavy, so it is run by hand, not by the test suite. Installs Orca (Debian's `orca`)
# if missing.
# Usage: tests/atspi/orca-run.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, build/orca-run)
# Only the end of a walkthrough, again and again, and how often Orca said the result:
#        MINMAX_ORCA_RUNS=10 MINMAX_ORCA_PACE=0 tests/atspi/orca-run.sh   (pace 0 unless told)
# Only the walkthroughs with "Tipovanie A/N" checked, each way of answering 10 times, with counts:
#        MINMAX_ORCA_PREDICT=10 tests/atspi/orca-run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(mkdir -p "${2:-$build/orca-run}" && cd "${2:-$build/orca-run}" && pwd)
. "$root/deps.sh"
ensure_packages orca xvfb dbus at-spi2-core python3-pyatspi

if [ ! -x "$build/minmax" ]; then
  echo "No program at $build/minmax: build it first (cmake --build $build --target minmax)." >&2
  exit 1
fi
exec "$root/tests/atspi/orca-session.sh" "$root/tests/atspi/orca_drive.py" "$build/minmax" "$out"
