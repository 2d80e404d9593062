#!/bin/bash
# End-to-end test of the palettes with the notes program on a real X11 desktop
# (Xvfb and openbox), driven with xdotool: a colour dragged from the palette onto
# a note's text colours the note, File Save stores the colour ("Vellun.dat" read
# by notesfile.py, a reader of its own) and a new start shows it again; a font
# dragged onto the note's text changes how the text looks (the data file keeps
# the font chosen in the note's font dialog, so the file is not checked for it). The drags go between
# the two programs by the XDND protocol. Waits are for events (a window mapped,
# a pixel changed, the data file written, the process ended), bounded by a
# timeout.
#
#   palette.sh VELLUX PALETTE
#
# Exit: 0 all passed, 1 a check failed, 77 cannot run here.
set -u
VELLUX=${1:?usage: palette.sh VELLUX PALETTE}
PALETTE=${2:?usage: palette.sh VELLUX PALETTE}
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_TOOLS="python3" E2E_PACKAGES="python3"
. "$HERE/lib.sh"
[ -x "$VELLUX" ] || skip "no program at $VELLUX"
[ -x "$PALETTE" ] || skip "no program at $PALETTE"
VELLUX=$(cd "$(dirname "$VELLUX")" && pwd)/$(basename "$VELLUX")
PALETTE=$(cd "$(dirname "$PALETTE")" && pwd)/$(basename "$PALETTE")

start_x

# The palettes read their swatches and fonts from the user's settings: a
# swatch of a colour found nowhere else on the screen, and one font.
export XDG_CONFIG_HOME=$TMP/config
mkdir -p "$XDG_CONFIG_HOME/velluno2"
printf 'color=FF8000\ncolor=336699\nfont=20.Courier\n' >"$XDG_CONFIG_HOME/velluno2/palette.ini"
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
activate() { xdotool windowactivate --sync "$1" 2>/dev/null; wait_for 10 active_is "$1"; }
stamp() { stat -c %Y.%s.%i Vellun.dat 2>/dev/null; }
changed_from() { [ -s Vellun.dat ] && [ "$(stamp)" != "$1" ]; }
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
# The middle of a window's lower part, where a note's text is (root coordinates).
text_point() { geometry "$1" | awk -F'[ ,x]' '{print $1 + int($3 / 2), $2 + int($4 * 2 / 3)}'; }
# The colour at a root point ("#RRGGBB").
root_pixel() { import -window root "$TMP/root.png" 2>/dev/null && convert "$TMP/root.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
pixel_is() { [ "$(root_pixel "$1" "$2")" = "$3" ]; }
# A digest of a window's picture, to see it change.
picture() { import -window "$1" "$TMP/pic.png" 2>/dev/null && convert "$TMP/pic.png" -crop "$2" +repage -depth 8 rgb:- | md5sum; }
picture_not() { [ "$(picture "$1" "$2")" != "$3" ]; }
# Button 1 pressed at one root point, moved there in steps, let go.
drag() {  # X1 Y1 X2 Y2
  local i
  xdotool mousemove "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
  done
  xdotool mouseup 1
}

# --- A note, and the palettes beside it ------------------------------------
rm -f Vellun.dat Vellun.bak
start_vellux
activate "$MAIN" && xdotool key alt+n
check "New on the main panel opens Note 1" visible '^Note 1$'
NOTE=$(window '^Note 1$')
activate "$NOTE" && xdotool type --delay 30 'Coloured by a drag'
# Clear of the main panel and of the palettes, so neither covers its text.
xdotool windowmove "$NOTE" 860 590
placed_at() { geometry "$1" | grep -q "^$2,$3 "; }
wait_for 10 placed_at "$NOTE" 860 590 || fail "the note moves clear of the other windows"

OS2_DISPLAY=x11 "$PALETTE" >"$TMP/palette.out" 2>&1 &
PALETTE_PID=$!
STARTED+=("$PALETTE_PID")
wait_for 20 visible '^Palettes$' || need_window "" "the palettes are not shown"
PAL=$(window '^Palettes$')
pass "the palettes show their window"
# Where the orange swatch is: its first pixel in the window's picture.
find_swatch() {
  import -window "$PAL" "$TMP/pal.png" 2>/dev/null &&
    convert "$TMP/pal.png" -depth 8 txt:- | grep -m1 '#FF8000' | cut -d: -f1
}
wait_for 10 find_swatch >/dev/null || need_window "" "no orange swatch in the palettes' window"
IFS=, read -r SX SY < <(find_swatch)
read -r PX PY _ _ < <(geometry "$PAL" | tr ",x" "  ")
# The orange swatch is the first; the blue one is next to it (swatches of 26
# pixels, 4 apart), and the font list's first row is below them.
ORANGE_X=$((PX + SX + 10)) ORANGE_Y=$((PY + SY + 10))
BLUE_X=$((ORANGE_X + 30)) BLUE_Y=$ORANGE_Y
FONT_X=$((PX + SX + 20)) FONT_Y=$((PY + SY + 62))
check "the blue swatch is beside the orange one" pixel_is "$BLUE_X" "$BLUE_Y" '#336699'

# --- A colour dragged onto the note ------------------------------------------
activate "$NOTE"
read -r TX TY < <(text_point "$NOTE")
before=$(root_pixel "$TX" "$TY")
drag "$BLUE_X" "$BLUE_Y" "$TX" "$TY"
check "a colour dragged from the palettes colours the note's text (was $before)" pixel_is "$TX" "$TY" '#336699'
save_from_panel && pass "File, Save writes the data file" || fail "File, Save writes the data file"
check "the note's colour is in the data file" stored_has " back=$((0x336699)) "

# --- A font dragged onto the note --------------------------------------------
activate "$NOTE"
read -r NX NY NW NH < <(geometry "$NOTE" | tr ',x' '  ')
AREA="$((NW - 20))x$((NH / 2))+10+$((NH / 3))"
look=$(picture "$NOTE" "$AREA")
drag "$FONT_X" "$FONT_Y" "$TX" "$TY"
check "a font dragged from the palettes changes how the note's text looks" picture_not "$NOTE" "$AREA" "$look"

# --- Exit and a new start: the note has its colour ---------------------------
activate "$MAIN" && xdotool key alt+x
check "Exit ends the notes program" gone
start_vellux
check "the note comes back" visible '^Note 1$'
NOTE=$(window '^Note 1$')
activate "$NOTE"
read -r TX TY < <(text_point "$NOTE")
check "and has the colour dragged onto it" pixel_is "$TX" "$TY" '#336699'

[ "$FAILED" = 0 ] || exit 1
