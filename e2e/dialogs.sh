#!/bin/bash
# End-to-end test of message boxes and dialogs on a real X11 desktop (Xvfb and
# openbox): dlgdemo's yes/no box answered by mouse and by keys, and a dialog's
# Tab order and Esc. Waits are for events (a window mapped and active, a line
# in the log), bounded by a timeout.
#
#   dialogs.sh DLGDEMO
#
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here.
set -u
DEMO=${1:?usage: dialogs.sh DLGDEMO}
. "$(dirname "$0")/lib.sh"
[ -x "$DEMO" ] || skip "no test program at $DEMO"

start_x
echo "# X server $DISPLAY, window manager openbox"
start_program dialogs "$DEMO"
wait_for 10 visible '^dlgdemo main$' && wait_log "MAIN-ACTIVE" || { fail "main window did not map"; exit 1; }
MAIN=$(window '^dlgdemo main$')

# Opens the box from the main window and waits until it is up and has the
# desktop's focus; sets BOX, YES_X/YES_Y and NO_X/NO_Y (X screen coordinates).
open_box() {
  local before
  before=$(count "BOX-UP")
  xdotool windowactivate --sync "$MAIN" 2>/dev/null
  wait_for 10 active_is "$MAIN" || return 1
  xdotool key ctrl+y
  wait_for 10 more_than "BOX-UP" "$before" || return 1
  wait_for 10 visible '^dlgdemo box$' || return 1
  BOX=$(window '^dlgdemo box$')
  wait_for 10 active_is "$BOX" || return 1
  read -r YES_X YES_Y < <(grep "BOX-BUTTON id=6 " "$LOG" | tail -1 | sed 's/.*x=\([0-9]*\) y=\([0-9]*\)/\1 \2/')
  read -r NO_X NO_Y < <(grep "BOX-BUTTON id=7 " "$LOG" | tail -1 | sed 's/.*x=\([0-9]*\) y=\([0-9]*\)/\1 \2/')
}
# Answers the next box with an action and checks the answer logged.
answer() {  # WHAT EXPECTED ACTION...
  local what=$1 expected=$2 before
  shift 2
  before=$(count "ANSWER")
  if ! open_box; then
    fail "$what: the box did not come up"
    return
  fi
  "$@"
  if wait_for 10 more_than "ANSWER" "$before" && [ "$(grep ANSWER "$LOG" | tail -1)" = "ANSWER $expected" ]; then
    pass "$what"
  else
    fail "$what (log: $(grep ANSWER "$LOG" | tail -1))"
  fi
}
click_yes() { xdotool mousemove --sync "$YES_X" "$YES_Y" click 1; }
click_no() { xdotool mousemove --sync "$NO_X" "$NO_Y" click 1; }
keys() { xdotool key --delay 30 "$@"; }

answer "message box: Yes by mouse" 6 click_yes
answer "message box: No by mouse" 7 click_no
answer "message box: Yes by its mnemonic" 6 keys y
answer "message box: No by Alt and its mnemonic" 7 keys alt+n
answer "message box: Enter on the default button" 6 keys Return
answer "message box: Tab to No and Enter" 7 keys Tab Return
answer "message box: Esc does not answer a box without Cancel" 7 keys Escape n

if open_box; then
  props=$(xprop -id "$BOX" WM_TRANSIENT_FOR _NET_WM_STATE 2>/dev/null)
  [[ $props == *"window id # $(printf '0x%x' "$MAIN")"* && $props == *_NET_WM_STATE_MODAL* ]] &&
    pass "the box is transient for its owner and modal" || fail "box properties: $props"
  keys n
  wait_for 10 active_is "$MAIN" && pass "activation returns to the owner" || fail "owner not active after the box"
fi

# The dialog: the focus starts on the first button, Tab and Shift+Tab move
# along the tab stops in template order, Esc ends it with DID_CANCEL.
xdotool windowactivate --sync "$MAIN" 2>/dev/null
wait_for 10 active_is "$MAIN"
before=$(count "FOCUS 101")
xdotool key ctrl+t
if wait_for 10 visible '^dlgdemo dialog$' && wait_for 10 more_than "FOCUS 101" "$before"; then
  pass "dialog: the focus starts on its first tab stop"
  DLG=$(window '^dlgdemo dialog$')
  wait_for 10 active_is "$DLG" || fail "dialog not active on the desktop"
  order_ok=1
  for step in "Tab 102" "Tab 103" "Tab 101" "shift+Tab 103" "Left 102"; do
    set -- $step
    n=$(count "FOCUS $2")
    keys "$1"
    wait_for 10 more_than "FOCUS $2" "$n" || { fail "dialog: $1 did not give the focus to $2"; order_ok=; }
  done
  [ -n "$order_ok" ] && pass "dialog: Tab, Shift+Tab and arrows follow the template's order"
  keys Escape
  check_log "dialog: Esc ends it with DID_CANCEL" "DIALOG-RESULT 2"
  wait_for 10 active_is "$MAIN" && pass "dialog: activation returns to the owner" || fail "owner not active after the dialog"
else
  fail "dialog did not come up with the focus on its first item"
fi

kill -TERM "$PROGRAM_PID"
check_log "program ends on SIGTERM" "QUIT"
[ $FAILED = 0 ] && echo "all dialog checks passed" || { echo "--- log"; cat "$LOG"; echo "--- stderr"; cat "$TMP/dialogs.err"; }
exit $FAILED
