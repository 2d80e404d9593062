#!/bin/bash
# Installs the Debian package on a fresh Debian 12 (minbase) root with apt, as a new
# user would ("apt install ./velluno2_*.deb"), and starts the programs there: the
# notes program from the command line of its desktop entry (which must pass
# desktop-file-validate), and the installer. Without a display in the root they run
# on the platform's headless screen; a program counts as started when it is still
# running after five seconds and none of its libraries is missing.
#
#   package/fresh_install.sh PACKAGE.deb      (as root; needs debootstrap)
#
# The base root is made once with debootstrap and kept as a tarball in
# $FRESH_CACHE (default /var/tmp/velluno2-fresh); each run unpacks a new copy.
# Exit: 0 all passed, 1 a check failed.
set -eu
deb=$(realpath "${1:?usage: fresh_install.sh PACKAGE.deb}")
cache=${FRESH_CACHE:-/var/tmp/velluno2-fresh}
mkdir -p "$cache"
if [[ ! -f $cache/bookworm.tar ]]; then
  mirror=http://deb.debian.org/debian
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  rm -rf "$cache/base"
  echo "making a Debian 12 root with debootstrap (once; kept in $cache)"
  debootstrap --variant=minbase bookworm "$cache/base" "$mirror" >"$cache/debootstrap.log" 2>&1
  tar -C "$cache/base" -cf "$cache/bookworm.tar" .
  rm -rf "$cache/base"
fi
root=$(mktemp -d "$cache/root.XXXXXX")
cleanup() {
  for m in dev/pts dev proc sys; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$cache/bookworm.tar"
# The host's mirror, in place of the one debootstrap wrote.
if cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" 2>/dev/null; then
  rm -f "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp "$deb" "$root/tmp/"
for m in proc sys dev dev/pts; do mount --bind "/$m" "$root/$m"; done

cat >"$root/tmp/check.sh" <<'CHECK'
set -u
failed=0
pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failed=1; }
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
if apt-get install -y -qq /tmp/*.deb >/tmp/apt.log 2>&1; then pass "apt installs the package and its dependencies"
else fail "apt install"; tail -20 /tmp/apt.log; exit 1; fi
# A program counts as started when it still runs after five seconds.
starts() {  # WHAT COMMAND...
  local what=$1
  shift
  if ldd "$1" | grep -q "not found"; then fail "$what: libraries missing: $(ldd "$1" | grep 'not found')"; return; fi
  mkdir -p /tmp/run && cd /tmp/run || return
  OS2_DISPLAY=headless timeout 5 "$@" >/tmp/run.log 2>&1
  local code=$?
  cd /
  [ $code = 124 ] && pass "$what starts" || { fail "$what ended with $code"; cat /tmp/run.log; }
}
[ -x /usr/bin/vellux-install ] && pass "/usr/bin/vellux-install" || fail "no /usr/bin/vellux-install"
starts "the installer" /usr/bin/vellux-install
if [ -e /usr/bin/vellux ]; then
  entry=/usr/share/applications/vellux.desktop
  [ -f "$entry" ] && pass "desktop entry $entry" || fail "no desktop entry"
  [ -f /usr/share/icons/hicolor/48x48/apps/vellux.png ] && pass "icon" || fail "no icon"
  apt-get install -y -qq desktop-file-utils >/dev/null 2>&1
  desktop-file-validate "$entry" && pass "the desktop entry passes desktop-file-validate" || fail "desktop-file-validate"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  starts "the notes program, from its desktop entry ($exec_line)" $(command -v "$exec_line")
else
  echo "# this package has no notes program yet (built without vellux)"
fi
if [ -e /usr/bin/vellux-palette ]; then
  entry=/usr/share/applications/vellux-palette.desktop
  [ -f "$entry" ] && pass "desktop entry $entry" || fail "no desktop entry for the palettes"
  apt-get install -y -qq desktop-file-utils >/dev/null 2>&1
  desktop-file-validate "$entry" && pass "the palettes' desktop entry passes desktop-file-validate" ||
    fail "desktop-file-validate of the palettes' entry"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  starts "the palettes, from their desktop entry ($exec_line)" $(command -v "$exec_line")
fi
exit $failed
CHECK
set +e
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 /bin/bash /tmp/check.sh </dev/null
code=$?
set -e
[ $code = 0 ] && echo "the package installs and runs on a fresh Debian 12" || echo "fresh install: a check failed"
exit $code
