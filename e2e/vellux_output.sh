#!/bin/bash
# End-to-end test of the notes program's output and information windows on a
# real X11 desktop (Xvfb and openbox), driven with xdotool: a note printed to a
# stand-in `lp` and saved and appended to a text file, both compared with the
# text expected (margins, heading, wrapping at the line width); the program's own
# data file refused as a target; the About box and its logo; the logo at
# start-up. Waits are for events (a window mapped or gone, a file written).
#
#   vellux_output.sh VELLUX
#
# Exit: 0 all passed, 1 a check failed, 77 cannot run here.
set -u
VELLUX=${1:?usage: vellux_output.sh VELLUX}
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_TOOLS="python3" E2E_PACKAGES="python3"
. "$HERE/lib.sh"
[ -x "$VELLUX" ] || skip "no program at $VELLUX"
VELLUX=$(cd "$(dirname "$VELLUX")" && pwd)/$(basename "$VELLUX")
. "$HERE/vellux_steps.sh"

# The printer: an `lp` that keeps what it is given; PRINTER names its destination.
PRINTED=$TMP/printed.txt
mkdir -p "$TMP/bin"
printf '#!/bin/sh\ncat >"%s.part" && mv "%s.part" "%s"\n' "$PRINTED" "$PRINTED" "$PRINTED" >"$TMP/bin/lp"
chmod +x "$TMP/bin/lp"
export PATH="$TMP/bin:$PATH" PRINTER=stand-in

start_x
start_vellux
activate "$MAIN" && xdotool key alt+n
wait_for $LIMIT visible '^Note 1$' || need_window "" "New opens Note 1"
N1=$(note 'Note 1')
TEXT="one two three four five six seven eight nine ten abcdefghijklmnopqrstuvwxy"
# A new note holds a help tip: it goes first.
activate "$N1" && xdotool key ctrl+shift+End Delete && xdotool type --delay 20 "$TEXT"
saved
# The text wrapped at 10 characters: at the last blank of a line, or inside a
# word longer than the line.
LINES=("one two" "three four" "five six" "seven" "eight nine" "ten" abcdefghij klmnopqrst uvwxy)
expected() {  # TOP MARGIN -- the text as the printer or the file gets it (CR LF)
  local top=$1 margin=$2 l
  for ((l = 0; l < top; l++)); do printf '\r\n'; done
  printf '%s%s\r\n\r\n' "$margin" "Note 1"
  for l in "${LINES[@]}"; do printf '%s%s\r\n' "$margin" "$l"; done
}

# --- Print Note: margins and width by mouse and keyboard, to the stand-in lp.
PW=286
activate "$N1" && xdotool key alt+F8
if dialog_up '^Print Note$'; then
  pass "Alt+F8 opens Print Note"
  du_click "$DLG" $PW 67 55 16 8 && retype 1
  du_click "$DLG" $PW 67 44 16 8 && retype 2
  du_click "$DLG" $PW 67 33 16 8 && retype 10
  du_click "$DLG" $PW 60 6 52 14       # Print
  if wait_for $LIMIT test -s "$PRINTED"; then
    cmp -s "$PRINTED" <(expected 1 "  ") && pass "the printer gets the laid-out note" ||
      fail "printed: $(od -c "$PRINTED" | head -20)"
  else
    fail "nothing reached lp"
  fi
  visible '^Print Note$' && pass "Print Note stays open after printing" || fail "Print Note closed on Print"
  du_click "$DLG" $PW 172 6 52 14      # Cancel
  check "Cancel closes Print Note" hidden '^Print Note$'
else
  fail "Alt+F8 opens Print Note"
fi

# --- Save Note To File: appended twice, then overwritten; the data file refused.
SV='^Save Note To File \.\.\.$'
SW=285
out() { cat notes.txt 2>/dev/null; }
out_is() { cmp -s notes.txt <(for ((k = 0; k < $1; k++)); do expected 0 "   "; done); }
activate "$N1" && xdotool key alt+F9
if dialog_up "$SV"; then
  pass "Alt+F9 opens Save Note To File"
  SAVE=$DLG
  retype 0                              # the top margin has the focus
  xdotool key --delay 20 Tab Tab && retype 3
  du_click "$DLG" $SW 156 31 16 8 && retype 10
  du_click "$DLG" $SW 55 90 206 8 && retype notes.txt
  du_click "$DLG" $SW 181 52 86 10     # Include note title
  du_click "$DLG" $SW 67 8 40 14       # Save
  check "Save writes the laid-out note to the file" out_is 1
  du_click "$DLG" $SW 67 8 40 14
  check "a second Save appends it" out_is 2
  du_click "$DLG" $SW 16 46 56 10      # Overwrite
  du_click "$DLG" $SW 67 8 40 14
  check "Save with Overwrite replaces the file" out_is 1
  before=$(stamp)
  du_click "$DLG" $SW 55 90 206 8 && retype Vellun.dat
  du_click "$DLG" $SW 67 8 40 14
  if dialog_up '^File Error$' anywhere; then
    pass "the program's data file is refused with File Error"
    xdotool key Return
    check "the box closes" hidden '^File Error$'
  else
    fail "the program's data file is refused with File Error"
  fi
  [ "$(stamp)" = "$before" ] && pass "and the data file is untouched" || fail "the data file was written to"
  # The box belongs to the main panel, which is active after it.
  activate "$SAVE" && xdotool key Escape
  check "Esc closes Save Note To File" hidden "$SV"
else
  fail "Alt+F9 opens Save Note To File"
fi

# --- About, from the Information menu: its logo, and closed by its picture.
AB='^About Velluno/2$'
# The logo has no title: the program's window without a name, of the logo's size
# (256 x 139 dialog units, and its border if it has one).
logo_shown() {
  local w h
  for w in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
    read -r _ _ w h < <(geometry "$w" 2>/dev/null | tr ',x' '  ')  # it may be gone
    [ $((w - 448)) = $((h - 278)) ] && [ $((w - 448)) -ge 0 ] && return 0
  done
  return 1
}
n=$(toplevels)
activate "$MAIN" && xdotool mousemove --window "$MAIN" 70 36 click 1
if wait_for $LIMIT more_toplevels "$n" && xdotool key p && dialog_up "$AB"; then
  pass "Product Information opens the About box"
  ABOUT=$DLG
  du_click "$DLG" 263 176 18 78 14     # View Logo
  check "View Logo shows the logo" logo_shown
  check "and hides the About box" hidden "$AB"
  for w in $(xdotool search --onlyvisible --pid "$PROGRAM_PID"); do
    [ -z "$(xdotool getwindowname "$w")" ] && LOGO=$w
  done
  du_click "$LOGO" 256 109 5 40 14     # OK
  check "OK closes the logo" sh -c "! xwininfo -id $LOGO 2>/dev/null | grep -q IsViewable"
  check "and the About box comes back" visible "$AB"
  # The program asks for the activation again, but on a loaded machine openbox
  # has been seen to leave the focus elsewhere; the test activates it as a user
  # would with a click on its title bar.
  activate "$ABOUT"
  du_click "$ABOUT" 263 176 64 78 57   # the picture
  check "a click on its picture closes the About box" hidden "$AB"
else
  fail "Product Information opens the About box"
fi

activate "$MAIN" && xdotool key alt+x
check "Exit ends the program" gone

# --- The logo at start-up: a delay (5 s) after each note keeps it up while they open.
OS2_DISPLAY=x11 "$VELLUX" D:500 >"$TMP/vellux_logo.out" 2>&1 &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")
wait_for 30 logo_shown && pass "the logo stands while the notes open" || fail "no logo at start-up"
panel_ready() { ! logo_shown && visible '^Velluno/2$' && visible '^Note 1$'; }
wait_for 30 panel_ready && pass "and goes when the notes are open" || fail "the logo stays"
wait_for $LIMIT visible '^Velluno/2$' && MAIN=$(window '^Velluno/2$') && activate "$MAIN" && xdotool key alt+x
check "Exit ends the program" gone
[ "$FAILED" = 0 ] || exit 1
