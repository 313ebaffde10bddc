#!/usr/bin/env bash
# Runs a Python driver of Orca on a desktop session of its own (session.sh), with Orca's
# settings and caches in the session's own folder, not in the caller's home.
# Usage: orca-session.sh DRIVER.py [ARG...]
set -euo pipefail
# shellcheck disable=SC2016  # expanded by the inner shell, inside the session
exec "$(dirname "$0")/session.sh" bash -c '
  export XDG_CONFIG_HOME="$MINMAX_ATSPI_WORK/config" XDG_DATA_HOME="$MINMAX_ATSPI_WORK/data"
  export XDG_CACHE_HOME="$MINMAX_ATSPI_WORK/cache" GSETTINGS_BACKEND=memory
  exec timeout 600 /usr/bin/python3 -B "$@"
' orca-session "$@"
