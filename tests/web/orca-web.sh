#!/usr/bin/env bash
# Lets the Orca screen reader listen to the web page in Chromium (walkthroughs at pace 1500 and 0,
# step mode) and prints what Orca said. Slow and heavy, so it is run by hand, not by the test
# suite. Installs Orca and Chromium (Debian's `orca`, `chromium`) if missing.
# Usage: tests/web/orca-web.sh [PAGE [OUT_DIR]]   (defaults: build-web/minmax.html, build-web/orca-web)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
page=$(realpath "${1:-$root/build-web/minmax.html}")
out=$(mkdir -p "${2:-$(dirname "$page")/orca-web}" && cd "${2:-$(dirname "$page")/orca-web}" && pwd)
. "$root/deps.sh"
ensure_packages orca chromium xvfb dbus at-spi2-core python3-pyatspi

if [ ! -f "$page" ]; then
  echo "No page at $page: build it first (see README, \"Web\")." >&2
  exit 1
fi
exec "$root/tests/atspi/orca-session.sh" "$root/tests/web/orca_web.py" "$page" "$out"
