#!/usr/bin/env bash
# Runs a command inside a desktop session of its own, as a screen reader would find it: a
# virtual X display, a private session bus, and the accessibility bus with its registry on it.
# Nothing of the caller's desktop is used or touched, and everything started here is ended
# here, whatever way the command ends.
# Usage: session.sh COMMAND [ARG...]
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi

# A process group of our own, so that whatever the buses start on our behalf can be ended too.
read -r -a stat </proc/$$/stat
if [ "${stat[4]}" != "$$" ]; then
  exec setsid "$BASH" "$0" "$@"
fi

missing=()
for tool in Xvfb dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "session.sh: missing ${missing[*]}; install the Debian packages xvfb, dbus and at-spi2-core" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/minmax-atspi.XXXXXX")
pids=()

# The other processes of our process group.
group_members() {
  local stat_file fields
  for stat_file in /proc/[0-9]*/stat; do
    { read -r -a fields <"$stat_file"; } 2>/dev/null || continue
    [ "${fields[4]}" = "$$" ] && [ "${fields[0]}" != "$$" ] && echo "${fields[0]}"
  done
}

# Ends what was started, newest first: a polite request, a bounded wait, then no choice.
cleanup() {
  local status=$?
  trap '' TERM INT HUP
  local pid i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -TERM "${pids[i]}" 2>/dev/null
  done
  for i in $(seq 50); do
    local alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ $alive -eq 0 ] && break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  # What the buses started for us (the accessibility bus's own daemon, the registry) is in our group.
  local signal
  for signal in TERM KILL; do
    for pid in $(group_members); do kill -"$signal" "$pid" 2>/dev/null; done
    sleep 0.2
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Waits up to $2 tenths of a second for file $1 to hold a line.
wait_for_line() {
  local i
  for ((i = 0; i < $2; i++)); do
    [ -s "$1" ] && grep -q . "$1" && return 0
    sleep 0.1
  done
  return 1
}

# The display: the first free number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! wait_for_line "$work/display" 100; then
  echo "session.sh: the virtual display did not start within 10 s:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

# The private session bus.
dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$work/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
if ! wait_for_line "$work/bus" 100; then
  echo "session.sh: the session bus did not start within 10 s:" >&2
  cat "$work/dbus.log" >&2
  exit 1
fi
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

# The accessibility bus; its registry is started on it when first asked for.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y.log" 2>&1 &
pids+=($!)
for i in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >"$work/a11y-address" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if ! grep -q 'string "' "$work/a11y-address" 2>/dev/null; then
  echo "session.sh: the accessibility bus did not start within 10 s:" >&2
  cat "$work/a11y.log" >&2
  exit 1
fi

# The program under test exposes itself to assistive technology without being asked first.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0 GTK_A11Y=atspi
unset QT_QPA_OFFSCREEN_NO_GLX
export MINMAX_ATSPI_WORK="$work"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

"$@" &
pids+=($!)
wait "${pids[-1]}"
