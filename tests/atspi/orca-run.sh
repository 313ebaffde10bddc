#!/usr/bin/env bash
# Lets the Orca screen reader listen to a short session with the program (Tab through the
# window, walkthroughs at pace 1000 and 0, step mode) and prints what Orca said. Slow and
# heavy, so it is run by hand, not by the test suite. Installs Orca (Debian's `orca`) if missing.
# Usage: tests/atspi/orca-run.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, build/orca-run)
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
# Orca keeps its settings and caches in the session's own folder, not in the caller's home.
exec "$root/tests/atspi/session.sh" bash -c '
  export XDG_CONFIG_HOME="$MINMAX_ATSPI_WORK/config" XDG_DATA_HOME="$MINMAX_ATSPI_WORK/data"
  export XDG_CACHE_HOME="$MINMAX_ATSPI_WORK/cache" GSETTINGS_BACKEND=memory
  exec timeout 600 /usr/bin/python3 -B "$0" "$1" "$2"
' "$root/tests/atspi/orca_drive.py" "$build/minmax" "$out"
