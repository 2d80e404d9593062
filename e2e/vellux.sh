#!/bin/bash
# End-to-end test of the notes program on a real X11 desktop (Xvfb and openbox),
# driven with xdotool. What it stored is read back with notesfile.py, a reader of
# the data file's layout of its own. Waits are for events (a window mapped or
# gone, a geometry changed, the data file written, the process ended), bounded by
# a timeout; the program needs no test switch.
#
#   vellux.sh VELLUX [SCREENSHOT.png]
#
# With a second argument the main panel and its notes are captured there (the
# picture in README). Exit: 0 all passed, 1 a check failed, 77 cannot run here.
set -u
VELLUX=${1:?usage: vellux.sh VELLUX [SCREENSHOT]}
SHOT=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_TOOLS="python3 xmodmap" E2E_PACKAGES="python3 x11-xserver-utils"
. "$HERE/lib.sh"
[ -x "$VELLUX" ] || skip "no program at $VELLUX"
VELLUX=$(cd "$(dirname "$VELLUX")" && pwd)/$(basename "$VELLUX")

start_x
spare=($(xmodmap -pke | awk 'NF == 3 {print $2}' | head -1))
xmodmap -e "keycode ${spare[0]} = dead_acute"

DATA=$TMP/data
mkdir -p "$DATA"
cd "$DATA" || exit 1
RUNS=0
start_vellux() {
  RUNS=$((RUNS + 1))
  OS2_DISPLAY=x11 "$VELLUX" >"$TMP/vellux$RUNS.out" 2>&1 &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  wait_for 20 visible '^Velluno/2$' || need_window "" "the main panel is not shown"
  MAIN=$(window '^Velluno/2$')
}
gone() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
notes_shown() { [ "$(xdotool search --onlyvisible --name '^Note [0-9]+$' 2>/dev/null | wc -l)" = "$1" ]; }
note() { window "^Note $1\$"; }
activate() { xdotool windowactivate --sync "$1" 2>/dev/null; wait_for 10 active_is "$1"; }
stamp() { stat -c %Y.%s.%i Vellun.dat 2>/dev/null; }
changed_from() { [ -s Vellun.dat ] && [ "$(stamp)" != "$1" ]; }
# Saves through the main panel's File menu and waits until the file is rewritten.
toplevels() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l; }
more_toplevels() { [ "$(toplevels)" -gt "$1" ]; }
save_from_panel() {
  local before n
  before=$(stamp) n=$(toplevels)
  activate "$MAIN" && xdotool mousemove --window "$MAIN" 22 36 click 1 &&
    wait_for 10 more_toplevels "$n" && xdotool key s && wait_for 10 changed_from "$before"
}
stored() { python3 "$HERE/notesfile.py" Vellun.dat 2>/dev/null; }
stored_has() { stored | grep -qE -- "$1"; }
check() {  # NAME COMMAND...
  local name=$1
  shift
  if wait_for 10 "$@"; then pass "$name"; else fail "$name"; fi
}
geometry_is_not() { [ "$(geometry "$1")" != "$2" ]; }

# --- First run: no data file -----------------------------------------------
rm -f Vellun.dat Vellun.bak
start_vellux
pass "starts without a data file and shows the main panel"
activate "$MAIN" && xdotool key alt+n
check "New on the main panel opens Note 1" visible '^Note 1$'
N1=$(note 1)
activate "$N1" && xdotool type --delay 40 'Caf' && xdotool key --delay 40 dead_acute e
for k in 2 3 4; do
  xdotool key alt+F3
  check "Alt+F3 in a note opens Note $k" visible "^Note $k\$"
  activate "$(note $k)" && xdotool type --delay 30 "text$k "
done
N2=$(note 2) N3=$(note 3) N4=$(note 4)

# Moving and sizing through the window manager.
old=$(geometry "$N1")
xdotool windowmove "$N1" 600 500
check "a note moves" geometry_is_not "$N1" "$old"
old=$(geometry "$N2")
xdotool windowsize "$N2" 260 180
check "a note is sized" geometry_is_not "$N2" "$old"

# The font dialog from the note's Alt+F7: Bold, 14 points.
activate "$N3" && xdotool key alt+F7
if wait_for 10 visible '^Velluno/2 Font Selection$'; then
  pass "Alt+F7 opens the font dialog"
  FONT=$(window '^Velluno/2 Font Selection$')
  activate "$FONT" && xdotool key --delay 60 Tab Down Tab End BackSpace BackSpace 1 4 Return
  check "the font dialog closes on Enter" sh -c "! xdotool search --onlyvisible --name '^Velluno/2 Font Selection\$' >/dev/null"
else
  fail "Alt+F7 opens the font dialog"
fi

# Hide all from a note, show all from the main panel.
activate "$N2" && xdotool key alt+F6
check "Alt+F6 hides every note" notes_shown 0
# The button reads "Show all" now; its mnemonic is Alt+A, which the File menu's
# accelerator takes first, so it is clicked.
activate "$MAIN" && xdotool mousemove --window "$MAIN" 316 250 click 1
check "Show all on the main panel shows them again" notes_shown 4

# Next: Alt+F10 goes on to another note.
activate "$N1" && xdotool key alt+F10
check "Alt+F10 activates the next note" sh -c "[ \"\$(xprop -root _NET_ACTIVE_WINDOW | awk '{print \$NF}')\" != '$(printf 0x%x "$N1")' ] && xprop -root _NET_ACTIVE_WINDOW | grep -qv ' 0x0\$'"

# Delete without the warning: the system menu's Delete (Alt+F4 is openbox's own).
n=$(toplevels)
activate "$N4" && xdotool mousemove --window "$N4" 8 8 click 1
wait_for 10 more_toplevels "$n" && xdotool key d
check "the system menu's Delete removes a note without asking" notes_shown 3
# Delete with the warning: the window manager's close (openbox's Alt+F4).
activate "$N3" && xdotool key alt+F4
if wait_for 10 visible '^Delete Note \.\.\.$'; then
  pass "closing a note through the window manager asks first"
  BOX=$(window '^Delete Note \.\.\.$')
  activate "$BOX" && xdotool key n
  check "No keeps the note" sh -c "! xdotool search --onlyvisible --name '^Delete Note' >/dev/null"
  notes_shown 3 && pass "and all three notes stay" || fail "a note went on No"
else
  fail "closing a note through the window manager asks first"
fi

# Tiling in every style: the six radio buttons of the main panel, then Tile.
positions() { for w in $N1 $N2 $N3; do printf '%s;' "$(geometry "$w")"; done; }
positions_not() { [ "$(positions)" != "$1" ]; }
on_screen() {
  local w x y cx cy
  for w in $N1 $N2 $N3; do
    read -r x y cx cy < <(geometry "$w" | tr ',x' '  ')
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + cx)) -le 1152 ] && [ $((y + cy)) -le 864 ] || return 1
  done
}
TILE_Y=(92 116 140 164 188)
for s in 0 1 2 3 4; do
  activate "$MAIN" && xdotool mousemove --window "$MAIN" 37 "${TILE_Y[$s]}" click 1
  before=$(positions)
  xdotool key alt+t
  if wait_for 10 positions_not "$before" && on_screen; then
    pass "tile style $((s + 1)) moves the notes and keeps them on the screen"
  else
    fail "tile style $((s + 1)): $(positions)"; import -window root "$TMP/tile$s.png"
  fi
done

# --- Save, Exit, and the notes in the file ----------------------------------
if [ -n "$SHOT" ]; then
  activate "$MAIN"
  import -window root "$TMP/desktop.png" &&
    convert "$TMP/desktop.png" -trim +repage -colors 64 -strip "$SHOT" && pass "screenshot in $SHOT"
fi
save_from_panel && pass "File, Save on the main panel writes the data file" || fail "File, Save writes the data file"
stored >"$TMP/saved1.txt" || fail "the data file follows the layout"
check "the file holds the three notes" stored_has '^version=220 notes=3$'
# "Café" as the program keeps text: UTF-8, or a code page (850: 0x82; 1252: 0xE9).
check "the dead key's letter is stored" stored_has "text=436166(c3a9|82|e9)"
check "the typed text of another note is stored" stored_has "text=$(printf 'text2 ' | od -An -tx1 | tr -d ' \n')"
check "the font chosen in the dialog is stored" stored_has 'face=[^ ]+ points=14 '
# Where the window manager shows each note, against the file (PM's y counts up
# from the bottom of the 864-pixel screen).
placed_as_stored() {
  local w t x y cx cy
  for w in $N1 $N2 $N3; do
    t=$(xdotool getwindowname "$w")
    read -r x y cx cy < <(geometry "$w" | tr ',x' '  ')
    grep -q " x=$x y=$((864 - y - cy)) w=$cx h=$cy .* title=${t// /_} " "$TMP/saved1.txt" || return 1
  done
}
placed_as_stored && pass "each note's place and size are stored" || fail "places differ: $(cat "$TMP/saved1.txt")"
for w in $N1 $N2 $N3; do echo "$(xdotool getwindowname "$w") $(geometry "$w")"; done | sort >"$TMP/placed1.txt"

activate "$MAIN" && xdotool key alt+x
check "Exit ends the program" gone
check "and the file still holds the notes" bash -c "python3 '$HERE/notesfile.py' Vellun.dat | cmp -s - '$TMP/saved1.txt'"

# --- Second run: every note where it was ------------------------------------
start_vellux
check "the three notes come back" notes_shown 3
N1=$(note 1) N2=$(note 2) N3=$(note 3)
for w in $N1 $N2 $N3; do echo "$(xdotool getwindowname "$w") $(geometry "$w")"; done | sort >"$TMP/placed2.txt"
cmp -s "$TMP/placed1.txt" "$TMP/placed2.txt" && pass "each note is where it was" ||
  fail "places: $(tr '\n' '|' <"$TMP/placed1.txt") then $(tr '\n' '|' <"$TMP/placed2.txt")"

# SIGTERM saves, with a note made in this run.
activate "$N1" && xdotool key alt+F3
check "a fourth note opens" notes_shown 4
kill -TERM "$PROGRAM_PID"
check "SIGTERM ends the program" gone
check "and saves the text, fonts and colours of the notes read, and the new one" bash -c \
  "python3 '$HERE/notesfile.py' Vellun.dat >'$TMP/saved2.txt' && grep -q 'notes=4' '$TMP/saved2.txt' &&
   head -4 '$TMP/saved2.txt' | tail -3 | cut -d' ' -f1,2,7- | cmp -s - <(sed -n 2,4p '$TMP/saved1.txt' | cut -d' ' -f1,2,7-)"

# Logout: the X server goes away under the program.
start_vellux
check "the four notes come back" notes_shown 4
activate "$(note 1)" && xdotool key alt+F3
check "a fifth note opens" notes_shown 5
kill "$XVFB"
check "the end of the X server ends the program" gone
check "and saves the five notes" stored_has '^version=220 notes=5$'

[ "$FAILED" = 0 ] || exit 1
