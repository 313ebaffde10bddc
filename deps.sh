# shellcheck shell=bash disable=SC2034  # sourced: the lists are used by run.sh and test.sh
# Installs the Debian packages a build needs. Sourced by run.sh and test.sh.
# Usage: ensure_packages PACKAGE...
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
      exit 1
    fi
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing packages ${missing[*]}, and there is no apt-get here: this needs Debian 12 or newer." >&2
    exit 1
  fi
  echo "Installing ${missing[*]} ..."
  # Through env, since sudo clears the environment: apt must not stop to ask questions.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
  local why="is the network up?"
  [ ${#sudo[@]} -eq 0 ] || why="is the network up, and may this user use sudo?"
  "${apt[@]}" update -q || { echo "apt-get update failed: $why" >&2; exit 1; }
  "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" ||
    { echo "Could not install ${missing[*]}." >&2; exit 1; }
}

# What building the program needs; the font stands in for the window's "MS Sans Serif", and Qt's
# Slovak translation gives the toolkit's own texts (a field's context menu, a box's buttons) in
# the program's language.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libgl-dev fonts-liberation2
  qt6-translations-l10n)
# What the tests need beyond the build: the formatting checker, clang's libFuzzer and sanitizer
# runtimes, and the validators of the desktop entry and metainfo; the Debian package's checker and
# the manual page reader; a virtual display, a session bus and the accessibility bus with its
# Python client, for driving the program as a screen reader does (xvfb-run needs xauth, which xvfb
# only recommends); a platform theme whose colour schemes the program must live with; the
# character maps from which a test builds a Latin-2 locale; the linters of the scripts and of
# the Python test drivers; the PDF readers that read a printout back as its text and its picture.
TEST_PACKAGES=(clang-format clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file
  lintian man-db xvfb xauth dbus at-spi2-core python3-pyatspi qt6ct locales shellcheck flake8
  poppler-utils)

# What the web page needs: Debian's emscripten to build it, and Chromium and Firefox ESR to run its
# tests in.
WEB_PACKAGES=(emscripten chromium firefox-esr)
# Node.js and npm, which run the page's tests: any installed ones will do (Node 18 or newer);
# otherwise Debian's.
ensure_node() {
  if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
    return 0
  fi
  ensure_packages nodejs npm
}
