#!/usr/bin/env bash
# Builds the program (Release) and starts it. With --web: builds the web page
# (build-web/minmax.html) and opens it in the desktop's browser, or prints where it is.
set -euo pipefail
cd "$(dirname "$0")"
. ./deps.sh

if [ "${1:-}" = --web ]; then
  ensure_packages emscripten
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-web -j"$(nproc)" --target minmax_page
  page="$PWD/build-web/minmax.html"
  if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && command -v xdg-open >/dev/null 2>&1; then
    echo "Opening $page"
    exec xdg-open "$page"
  fi
  echo "The page is $page: open it in a web browser (it needs no server)."
  exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run this from a desktop session, or under a virtual display: xvfb-run, from the Debian" >&2
  if command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1; then
    echo "package xvfb, is here:  xvfb-run -a ./run.sh" >&2
  else
    as_root=""
    [ "$(id -u)" -eq 0 ] || as_root="sudo "
    echo "packages xvfb and xauth:  ${as_root}apt-get install xvfb xauth && xvfb-run -a ./run.sh" >&2
  fi
  exit 1
fi

ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target minmax
# Qt wants a runtime folder private to the user; a root shell or a bare session has none, and
# Qt would warn as it falls back to one in /tmp.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="${TMPDIR:-/tmp}/runtime-$(id -u)"
  [ -d "$runtime" ] || mkdir -m 0700 "$runtime" 2>/dev/null || true
  if [ -O "$runtime" ] && [ "$(stat -c %a "$runtime")" = 700 ]; then
    export XDG_RUNTIME_DIR="$runtime"
  fi
fi
exec ./build-release/minmax
