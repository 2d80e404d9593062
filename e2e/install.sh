#!/bin/bash
# End-to-end test of the installer from its distribution folder on a real X11
# desktop (Xvfb and openbox), driven with xdotool: the folder is made by
# cmake --install, the installer started from it proposes that folder as its
# source and C:\Vellux22 as its target (the user's drive C: is a fresh folder
# here), installs into that fresh folder with the keyboard alone, ends, and leaves
# a desktop launcher that passes desktop-file-validate; the launcher's command
# line then starts the installed notes program in the installed folder.
#
# Until the build has the notes program, the distribution lacks vellux: the test
# then puts a stand-in program of that name into its copy of the folder, and
# checks that the launcher starts the installed copy of it.
#
#   install.sh CMAKE BUILD_DIR
#
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here.
set -u
CMAKE=${1:?usage: install.sh CMAKE BUILD_DIR}
BUILD=${2:?usage: install.sh CMAKE BUILD_DIR}
E2E_TOOLS="desktop-file-validate" E2E_PACKAGES="desktop-file-utils"
. "$(dirname "$0")/lib.sh"

DRIVE_C=$TMP/c
DIST=$DRIVE_C/dist
TARGET=$DRIVE_C/Vellux22
mkdir -p "$DRIVE_C"
"$CMAKE" --install "$BUILD" --component dist --prefix "$DIST" >"$TMP/cmake-install.log" 2>&1 ||
  { fail "cmake --install made no distribution folder"; cat "$TMP/cmake-install.log"; exit 1; }
for f in install installf.lst readme.txt; do
  [ -e "$DIST/$f" ] && pass "the distribution holds $f" || fail "the distribution lacks $f"
done
grep -qx vellux "$DIST/installf.lst" && pass "installf.lst names the notes program" ||
  fail "installf.lst does not name vellux"
[ -x "$DIST/install" ] || { fail "no installer to start"; exit 1; }

STANDIN=0
if [ ! -e "$DIST/vellux" ]; then
  STANDIN=1
  echo "# no vellux in this build: a stand-in named vellux is installed and started"
  printf '#!/bin/sh\npwd >"%s"\n' "$TMP/started" >"$DIST/vellux"
  chmod 755 "$DIST/vellux"
fi

export HOME=$TMP/home XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data OS2_DRIVE_C=$DRIVE_C
mkdir -p "$HOME"
start_x
echo "# X server $DISPLAY, window manager openbox"

# Started from the distribution folder, where it reads its list.
cd "$DIST" || exit 1
OS2_DISPLAY=x11 ./install 2>"$TMP/install.err" &
INSTALLER=$!
STARTED+=("$INSTALLER")
# The X window takes its title from the Window List entry, "Installer".
wait_for 20 visible '^Installer$'
W=$(window '^Installer$')
need_window "$W" "the installer's window did not map"
pass "the installer's window is up"
xdotool windowactivate --sync "$W" 2>/dev/null
wait_for 10 active_is "$W" || fail "the installer's window is not active"

# The focus starts in the source field; Tab passes the target field and the
# check box to Install, which the space bar presses. Nothing is typed: the
# proposed paths are used as they stand.
[ ! -e "$TARGET" ] || fail "the target folder exists before the installation"
xdotool key --delay 60 Tab Tab Tab space
if wait_for 30 sh -c "! kill -0 $INSTALLER 2>/dev/null"; then
  wait "$INSTALLER"
  code=$?
  [ "$code" = 0 ] && pass "the installer ended after installing (exit 0)" || fail "the installer exited with $code"
else
  fail "the installer is still running after Install"
  cat "$TMP/install.err" >&2
fi

[ -d "$TARGET" ] && pass "the proposed target C:\\Vellux22 was made (a fresh folder)" ||
  fail "no folder $TARGET (source and target proposed: see $TMP/install.err)"
while read -r name; do
  [ -n "$name" ] || continue
  if cmp -s "$DIST/$name" "$TARGET/$name"; then pass "copied from the proposed source: $name"; else fail "not copied: $name"; fi
done <"$DIST/installf.lst"
[ -x "$TARGET/vellux" ] && pass "the installed program can be run" || fail "the installed vellux is not executable"

LAUNCHER=$(ls "$HOME"/Desktop/*.desktop 2>/dev/null | head -1)
if [ -n "$LAUNCHER" ]; then
  pass "a desktop launcher was made"
  desktop-file-validate "$LAUNCHER" && pass "the launcher passes desktop-file-validate" ||
    fail "desktop-file-validate: $LAUNCHER"
  ls "$XDG_DATA_HOME"/applications/*.desktop >/dev/null 2>&1 && pass "the launcher is in the menus too" ||
    fail "no launcher in $XDG_DATA_HOME/applications"
else
  fail "no launcher in $HOME/Desktop"
  exit 1
fi

# The launcher's command line and folder, as a desktop starts it.
EXEC=$(sed -n 's/^Exec=//p' "$LAUNCHER")
WORKDIR=$(sed -n 's/^Path=//p' "$LAUNCHER")
[ "$EXEC" = "$TARGET/vellux" ] && pass "the launcher starts the installed copy" ||
  fail "the launcher's command line is \"$EXEC\", not $TARGET/vellux"
[ "$WORKDIR" = "$TARGET" ] && pass "the launcher starts it in the installed folder" ||
  fail "the launcher's folder is \"$WORKDIR\""
(cd "$WORKDIR" && OS2_DISPLAY=x11 exec "$EXEC" >"$TMP/vellux.out" 2>&1) &
NOTES=$!
STARTED+=("$NOTES")
if [ $STANDIN = 1 ]; then
  wait_for 10 test -s "$TMP/started" && [ "$(cat "$TMP/started")" = "$TARGET" ] &&
    pass "the launcher's command line started the installed program in its folder" ||
    fail "the installed program did not start from the launcher"
else
  wait_for 30 visible 'Velluno/2' && pass "the installed notes program started from the launcher" ||
    { fail "no window of the notes program"; cat "$TMP/vellux.out" >&2; }
fi

[ $FAILED = 0 ] && echo "all installer checks passed"
exit $FAILED
