#!/usr/bin/env bash
# Follows the README on a fresh, minimal Debian 12, as a new user would: a root made with
# debootstrap --variant=minbase (with the updates and the security archive in its sources, as an
# installed Debian has them), this project's last commit cloned into it with ../shared beside it,
# a root shell there with no locale set. Then, in this order:
#   1. ./run.sh with no display: it must stop with its message naming what to install;
#   2. that one command, then xvfb-run -a ./run.sh: the window must open;
#   3. ./test.sh: it must pass.
# Prints each step's time, what was installed and the test command's closing line. It takes
# most of an hour and some 4 GB of disk, so ./test.sh does not run it.
# Usage: tools/fresh-debian.sh [--keep] [ROOT]   (default ROOT: /var/tmp/minmax-fresh; made anew
#        each run, left in place with --keep for a look afterwards)
# The mirror is debootstrap's own unless MIRROR is set. Needs root (debootstrap, chroot, mounts).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

keep=false
if [ "${1:-}" = --keep ]; then
  keep=true
  shift
fi
root=${1:-/var/tmp/minmax-fresh}
if [ "$(id -u)" -ne 0 ]; then
  echo "This needs root: debootstrap, chroot and the mounts of /proc, /sys and /dev do." >&2
  exit 1
fi
[ -d "$here/../shared" ] || { echo "There is no ../shared beside the project ($here)." >&2; exit 1; }
. "$here/deps.sh"
ensure_packages debootstrap git

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
}
cleanup() {
  local status=$?
  unmount_all
  $keep || [ ! -d "$root" ] || rm -rf --one-file-system "$root"
  exit "$status"
}
trap cleanup EXIT
bind() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
  mounted+=("$root$2")
}

seconds() { date +%s; }
# shellcheck disable=SC2016  # dpkg-query's own format, not the shell's
packages() { chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l; }
took() { echo "$(($(seconds) - $1)) s"; }

if [ -e "$root" ]; then
  echo "Removing the root of an earlier run, $root"
  rm -rf --one-file-system "$root"
fi
start=$(seconds)
echo "== debootstrap --variant=minbase bookworm $root =="
debootstrap --variant=minbase bookworm "$root" ${MIRROR:+"$MIRROR"} >"$root.debootstrap.log" 2>&1 ||
  { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
# As the installer and Debian's own images set it up: the updates and the security archive too,
# from which Debian 12 takes its current browsers.
cat >"$root/etc/apt/sources.list.d/updates.sources" <<SOURCES
Types: deb
URIs: ${MIRROR:-http://deb.debian.org/debian}
Suites: bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
packages_before=$(packages)
used_before=$(du -sm --one-file-system "$root" | cut -f1)
echo "minimal root made in $(took "$start"): $packages_before packages, $used_before MB"

cp /etc/resolv.conf "$root/etc/resolv.conf"
bind /proc /proc -t proc
bind /sys /sys -t sysfs
bind /dev /dev --bind
bind devpts /dev/pts -t devpts
bind shm /dev/shm -t tmpfs

# The project as a user gets it: a clone of the last commit, with shared/ beside it.
commit=$(git -C "$here" rev-parse --short HEAD)
mkdir -p "$root/root/work"
git clone -q --no-hardlinks "$here" "$root/root/work/main"
cp -a "$here/../shared" "$root/root/work/shared"
echo "cloned $commit into /root/work/main"

# Where this machine's network is reached through a proxy that signs with a certificate of its
# own, Node.js is told of it here (NODE_EXTRA_CA_CERTS): the root, fresh, would not trust it.
extra_ca=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$root/etc/minmax-fresh-extra-ca.crt"
  extra_ca=(NODE_EXTRA_CA_CERTS=/etc/minmax-fresh-extra-ca.crt)
fi

# A root shell with nothing else of this machine's environment: no locale, no display, no
# session.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    "${extra_ca[@]}" /bin/bash -c "cd /root/work/main && $1"
}

echo "== 1. ./run.sh with no display =="
set +e
message=$(in_root './run.sh' 2>&1)
status=$?
set -e
echo "$message"
if [ "$status" -ne 1 ] || ! grep -q 'apt-get install xvfb xauth' <<<"$message"; then
  echo "FAILED: ./run.sh without a display should stop (exit 1) and name xvfb and xauth." >&2
  exit 1
fi

echo "== 2. apt-get install xvfb xauth && xvfb-run -a ./run.sh, until its window is up =="
start=$(seconds)
in_root 'apt-get install -y -q xvfb xauth >/dev/null 2>&1 || { apt-get update -q >/dev/null && apt-get install -y -q xvfb xauth >/dev/null; }'
# xwininfo only looks for the window; the program needs nothing from x11-utils.
in_root 'apt-get install -y -q --no-install-recommends x11-utils >/dev/null'
set +e
# shellcheck disable=SC2016  # expanded by the shell in the root
in_root 'xvfb-run -a sh -c '\''./run.sh >/tmp/run.log 2>&1 & program=$!
  for i in $(seq 1200); do
    if LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -q "Nájdenie minima, maxima"; then
      echo "the window is up"; kill $program; wait $program 2>/dev/null; exit 0
    fi
    kill -0 $program 2>/dev/null || break
    sleep 1
  done
  cat /tmp/run.log; exit 1'\'''
status=$?
set -e
[ "$status" -eq 0 ] || { echo "FAILED: xvfb-run -a ./run.sh opened no window." >&2; exit 1; }
packages_run=$(packages)
used_run=$(du -sm --one-file-system "$root" | cut -f1)
echo "xvfb-run -a ./run.sh: window up after $(took "$start");" \
  "$((packages_run - packages_before)) packages installed, the root grew by $((used_run - used_before)) MB"

echo "== 3. ./test.sh =="
start=$(seconds)
set +e
in_root './test.sh' >"$root.test.log" 2>&1
status=$?
set -e
tested=$(took "$start")
packages_after=$(packages)
unmount_all
used_after=$(du -sm --one-file-system "$root" | cut -f1)
tail -n 3 "$root.test.log"
echo
echo "fresh Debian 12 (commit $commit): ./test.sh exit $status in $tested;" \
  "$((packages_after - packages_before)) packages installed in all," \
  "the root grew from $used_before MB to $used_after MB (build folders included)"
[ "$status" -eq 0 ] || { echo "FAILED: the whole log is $root.test.log" >&2; exit 1; }
rm -f "$root.test.log"
