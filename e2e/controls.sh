#!/bin/bash
# End-to-end test of the standard controls on a real X11 desktop (Xvfb and
# openbox): typing with a dead key into the multi-line editor and the entry
# field through the input method, copy and paste between the editor and an
# xterm both ways over CLIPBOARD, the drop-down list opening over another
# program's window and closing on a choice, Esc and a click elsewhere, and a
# list box scrolled by the wheel and the keys. Waits are for events (a window
# mapped, a line in the log, a file's content), bounded by a timeout.
#
#   controls.sh CTLDEMO
#
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here.
set -u
DEMO=${1:?usage: controls.sh CTLDEMO}
E2E_TOOLS="xclip xmodmap xterm"
E2E_PACKAGES="xclip x11-xserver-utils xterm"
. "$(dirname "$0")/lib.sh"
[ -x "$DEMO" ] || skip "no test program at $DEMO"

start_x
echo "# X server $DISPLAY, window manager openbox"
mkfifo "$TMP/in"
LOG=$TMP/controls.log
: >"$LOG"
OS2_DISPLAY=x11 "$DEMO" "$LOG" <"$TMP/in" 2>"$TMP/controls.err" &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")
exec 5>"$TMP/in"  # held open: the demo answers each "state" line it reads
wait_log "READY" && wait_for 10 visible '^ctldemo$' || { fail "the window did not map"; cat "$TMP/controls.err"; exit 1; }
MAIN=$(window '^ctldemo$')
need_window "$MAIN" "the window did not map"

# "X Y" of a control's middle, as the demo logged it.
where() { sed -n "s/^CONTROL $1 x=\([0-9]*\) y=\([0-9]*\) .*/\1 \2/p" "$LOG"; }
read -r MLE_X MLE_Y < <(where mle)
read -r EF_X EF_Y < <(where entry)
read -r CB_X CB_Y < <(where combo)
read -r LB_X LB_Y < <(where list)
read -r ROWS < <(sed -n 's/^LIST rows=\([0-9]*\) .*/\1/p' "$LOG")

# Asks for the controls' state and waits for the answer; STATE holds it.
ASKED=0
ask_state() {
  ASKED=$((ASKED + 1))
  echo state >&5
  wait_log "STATE-END $ASKED" || return 1
  STATE=$(awk -v n="$ASKED" '/^STATE-END /{if ($2 == n) exit; s=""; next} /^STATE /{s = s $0 "\n"} END{printf "%s", s}' "$LOG")
}
state_has() { ask_state && [[ $STATE == *"$1"* ]]; }
check_state() { if wait_for 10 state_has "$2"; then pass "$1"; else fail "$1 (state: $(echo "$STATE" | tr '\n' '|'))"; fi; }
activate_main() { xdotool windowactivate --sync "$MAIN" 2>/dev/null; wait_for 10 active_is "$MAIN"; }
focus_is() { state_has "focus=$1"; }
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# Characters the keymap lacks get keys of their own for the whole run (see run.sh).
spare=($(xmodmap -pke | awk 'NF == 3 {print $2}' | head -1))
xmodmap -e "keycode ${spare[0]} = dead_acute"

# --- (a) Typing with a dead key ---------------------------------------------
activate_main
click_at "$MLE_X" "$MLE_Y"
wait_for 10 focus_is 201 || fail "the editor did not take the focus on a click"
xdotool type --delay 40 'Caf'
xdotool key --delay 40 dead_acute e
check_log "editor: a dead key and a letter typed through the input method" "MLE-CHANGE Café"
click_at "$EF_X" "$EF_Y"
wait_for 10 focus_is 202 || fail "the entry field did not take the focus on a click"
xdotool type --delay 40 'Ol'
xdotool key --delay 40 dead_acute e
check_log "entry field: a dead key and a letter typed through the input method" "ENTRY-CHANGE Olé"
check_state "and the field's text is the composed one" "entry=Olé"

# --- (b) The clipboard with an xterm, both ways -------------------------------
# The xterm shows a line to select and writes what it is given to a file;
# Shift+Insert pastes CLIPBOARD, and what it selects goes to CLIPBOARD.
PASTED=$TMP/pasted.txt
: >"$PASTED"
xterm -T e2e-clip -geometry 60x8+660+100 -xrm 'XTerm*selectToClipboard: true' \
  -xrm 'XTerm*VT100.translations: #override Shift<Key>Insert: insert-selection(CLIPBOARD)' \
  -e sh -c 'printf "from the xterm\n"; exec cat >"$1"' sh "$PASTED" >/dev/null 2>&1 &
STARTED+=($!)
wait_for 20 visible '^e2e-clip$' || fail "xterm did not map"
XT=$(window '^e2e-clip$')
need_window "$XT" "xterm did not map"
clip_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
file_is() { [ "$(cat "$PASTED")" = "$1" ]; }

# Our editor to the xterm: the line selected with Shift+Home, Ctrl+C.
activate_main
click_at "$MLE_X" "$MLE_Y"
xdotool key --delay 40 End shift+Home ctrl+c
wait_for 10 clip_is "Café" && pass "editor: Ctrl+C puts the selection on CLIPBOARD" ||
  fail "editor: CLIPBOARD holds \"$(xclip -selection clipboard -o 2>&1)\""
xdotool windowactivate --sync "$XT" 2>/dev/null
wait_for 10 active_is "$XT"
xdotool key --delay 40 shift+Insert Return
wait_for 10 file_is "Café" && pass "and the xterm pastes it" || fail "xterm pasted \"$(cat "$PASTED")\""

# Ctrl+Insert copies as well: a second line.
activate_main
click_at "$MLE_X" "$MLE_Y"
xdotool key --delay 40 ctrl+End Return
xdotool type --delay 40 'second line'
xdotool key --delay 40 shift+Home ctrl+Insert
wait_for 10 clip_is "second line" && pass "editor: Ctrl+Insert copies" || fail "editor: Ctrl+Insert left \"$(xclip -selection clipboard -o 2>&1)\""
xdotool windowactivate --sync "$XT" 2>/dev/null
wait_for 10 active_is "$XT"
xdotool key --delay 40 shift+Insert Return
wait_for 10 file_is "Café
second line" && pass "and the xterm pastes that" || fail "xterm has \"$(cat "$PASTED")\""

# The xterm to our editor: its first line selected by a triple click.
xdotool mousemove --sync --window "$XT" 20 8 click --repeat 3 --delay 80 1
wait_for 10 clip_is "from the xterm" && pass "xterm: a selection goes to CLIPBOARD" ||
  fail "xterm: CLIPBOARD holds \"$(xclip -selection clipboard -o 2>&1)\""
activate_main
click_at "$MLE_X" "$MLE_Y"
xdotool key --delay 40 ctrl+End Return ctrl+v
# xterm's line selection ends with the line's end.
check_log "editor: Ctrl+V pastes the xterm's selection" "MLE-CHANGE Café\\nsecond line\\nfrom the xterm\\n"
xdotool key --delay 40 shift+Insert
check_log "editor: Shift+Insert pastes it too" "MLE-CHANGE Café\\nsecond line\\nfrom the xterm\\nfrom the xterm\\n"

# --- (c) The drop-down list over another program's window ---------------------
# A red xterm lies where the list drops, below the frame.
xterm -T e2e-under -geometry 40x10+100+580 -bg red -e sh -c 'read x' >/dev/null 2>&1 &
STARTED+=($!)
wait_for 20 visible '^e2e-under$' || fail "the second xterm did not map"
UNDER=$(window '^e2e-under$')
need_window "$UNDER" "the second xterm did not map"
ROOT=$(xwininfo -root | awk '/Window id:/{print $4}')
# The window manager's frame of a client window: its ancestor on the root.
wm_frame() {
  local w=$1 p
  while p=$(xwininfo -id "$w" -tree | awk '/Parent window id:/{print $4}') && [ -n "$p" ] && [ "$p" != "$ROOT" ]; do w=$p; done
  echo "$w"
}
UNDER_FRAME=$(wm_frame "$UNDER")
# xwininfo lists the root's children from the top of the stack down.
# The X window at the geometry the demo logged for its open list, and whether
# it is on the screen.
popup_id() { xwininfo -root -children | awk -v g=" $1 " 'index($0, g) {print $1; exit}'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
hidden() { ! viewable "$1"; }
# Opens the list with an action; sets POPUP and GEOM (WxH, X, Y).
open_list() {
  local before
  before=$(count "COMBO-SHOWLIST")
  "$@"
  wait_for 10 more_than "COMBO-SHOWLIST" "$before" || return 1
  GEOM=$(grep "COMBO-SHOWLIST" "$LOG" | tail -1 | sed 's/.*geometry=//')
  wait_for 10 sh -c "xwininfo -root -children | grep -qF ' $GEOM '" || return 1
  POPUP=$(popup_id "$GEOM")
  [ -n "$POPUP" ] && wait_for 10 viewable "$POPUP"
}
activate_main
if open_list click_at "$CB_X" "$CB_Y"; then
  pass "drop-down: a click on the field opens the list"
  IFS='x+' read -r LW LH LX LY <<<"$GEOM"
  xwininfo -id "$POPUP" -all | grep -q "Override Redirect State: yes" && pass "drop-down: the list is an override-redirect window" ||
    fail "drop-down: the list is managed by the window manager"
  order=$(xwininfo -root -children | awk -v a="$UNDER_FRAME" -v b="$POPUP" '$1 == a {ia = NR} $1 == b {ib = NR} END {print (ia && ib && ib < ia) ? "above" : "below"}')
  [ "$order" = above ] && pass "drop-down: stacked above the xterm under it" || fail "drop-down: not above the xterm ($UNDER_FRAME, $POPUP)"
  shown=$(pixel root $((LX + 40)) $((LY + LH - 12)))
  red=$(pixel root $((LX + LW + 12)) $((LY + LH - 12)))
  [ "$red" = "#FF0000" ] && [ -n "$shown" ] && [ "$shown" != "#FF0000" ] && pass "drop-down: the screen shows the list over the xterm" ||
    fail "drop-down: the screen shows $shown over the xterm (beside it: $red)"
  # The third item: the list's border, two rows, half a row down.
  click_at $((LX + 40)) $((LY + 2 + 2 * 20 + 10))
  check_log "drop-down: a click on an item chooses it" "COMBO-EFCHANGE sel=2 text=Cherry"
  wait_for 10 hidden "$POPUP" && pass "drop-down: and the list is gone from the screen" || fail "drop-down: the list stays after a choice"
  check_state "drop-down: the box shows the choice, closed" "combo sel=2 showing=0 text=Cherry"
else
  fail "drop-down: the list did not open on a click"
fi

if open_list xdotool key F4; then
  xdotool key Escape
  wait_for 10 hidden "$POPUP" && pass "drop-down: Esc closes the list" || fail "drop-down: the list stays after Esc"
  check_state "drop-down: Esc keeps the choice" "combo sel=2 showing=0"
else
  fail "drop-down: F4 did not open the list"
fi
if open_list xdotool key alt+Down; then
  click_at $((LX + LW + 40)) $((LY + LH - 12))
  wait_for 10 hidden "$POPUP" && pass "drop-down: a click elsewhere closes the list" || fail "drop-down: the list stays after a click outside"
  check_state "drop-down: a click elsewhere keeps the choice" "combo sel=2 showing=0"
else
  fail "drop-down: Alt+Down did not open the list"
fi

# --- (d) The list box by wheel and keys ---------------------------------------
activate_main
xdotool mousemove --sync "$LB_X" "$LB_Y" click --repeat 3 --delay 60 5
check_log "list: three notches of the wheel down scroll three lines" "LIST-SCROLL top=3 sel=-1"
xdotool click 4
check_log "list: a notch up scrolls one back" "LIST-SCROLL top=2 sel=-1"
read -r _ LBY < <(sed -n 's/^CONTROL list .*geometry=[0-9]*x[0-9]*+[0-9]*+\([0-9]*\)$/x \1/p' "$LOG")
click_at "$LB_X" $((LBY + 2 + 10))
check_log "list: a click selects the top item" "LIST-SELECT sel=2"
list_step() {  # KEY SELECTION TOP
  xdotool key "$1"
  check_state "list: $1 selects item $2 with item $3 on top" "list sel=$2 top=$3"
}
list_step Down 3 2
list_step Next $((3 + ROWS - 1)) $((3 + ROWS - 1 - ROWS + 1))
list_step End 49 $((50 - ROWS))
list_step Home 0 0

kill -TERM "$PROGRAM_PID"
check_log "program ends on SIGTERM" "QUIT"
[ $FAILED = 0 ] && echo "all control checks passed" || { echo "--- log"; cat "$LOG"; echo "--- stderr"; cat "$TMP/controls.err"; }
exit $FAILED
