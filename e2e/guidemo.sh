#!/bin/bash
# End-to-end test of the GUI runtime through guidemo, a program built on it alone:
# a frame loaded from a template with every kind of control, a modal dialog, a
# message box, a background thread that counts ticks into the frame and is
# suspended and resumed, a runtime error box, and the quit query. It runs twice:
# on a real X11 desktop (Xvfb and openbox) driven with xdotool, and on the headless
# screen driven through the demo's own input injection. Waits are for events (a
# window mapped, a line in the log), bounded by a timeout.
#
#   guidemo.sh GUIDEMO
#
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here.
set -u
DEMO=${1:?usage: guidemo.sh GUIDEMO}
. "$(dirname "$0")/lib.sh"
[ -x "$DEMO" ] || skip "no test program at $DEMO"

# Starts the demo on a display (x11 or headless) with its command pipe on fd 5.
start_demo() {  # MODE
  MODE=$1
  LOG=$TMP/guidemo-$MODE.log
  : >"$LOG"
  rm -f "$TMP/in"
  mkfifo "$TMP/in"
  OS2_DISPLAY=$MODE "$DEMO" "$LOG" <"$TMP/in" 2>"$TMP/guidemo-$MODE.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  exec 5>"$TMP/in"
}
send() { echo "$*" >&5; }

# Clicks the middle of the control (or box button) with that id.
click() {  # ID
  if [ "$MODE" = headless ]; then
    send "click $1"
    return
  fi
  local n
  n=$(count "WHERE $1 ")
  send "where $1"
  wait_for 10 more_than "WHERE $1 " "$n" || { fail "no position for control $1"; return 1; }
  read -r X Y < <(grep "^WHERE $1 " "$LOG" | tail -1 | cut -d' ' -f3,4)
  xdotool mousemove --sync "$X" "$Y" click 1
}
# A key: Return, Escape, Tab, or a character with ctrl or alt ("ctrl+b").
press() {  # KEY
  if [ "$MODE" = x11 ]; then
    xdotool key --delay 30 "$1"
    return
  fi
  case $1 in
    ctrl+?) send "char ${1#ctrl+} ctrl" ;;
    alt+?) send "char ${1#alt+} alt" ;;
    ?) send "char $1" ;;
    *) send "key $1" ;;
  esac
}
type_text() {  # TEXT (letters only)
  if [ "$MODE" = x11 ]; then
    xdotool type --delay 30 "$1"
  else
    local i
    for ((i = 0; i < ${#1}; i++)); do send "char ${1:i:1}"; done
  fi
}
# Asks for the state and leaves its line in STATE.
state() {
  local n
  n=$(count "STATE ")
  send state
  wait_for 10 more_than "STATE " "$n" || { STATE=""; return 1; }
  STATE=$(grep "^STATE " "$LOG" | tail -1)
}
# Waits for a window of this program with the title to be the active one.
active_title() {  # TITLE
  if [ "$MODE" = x11 ]; then
    wait_for 10 visible "^$1\$" && wait_for 10 active_is "$(window "^$1\$")"
  else
    wait_for 10 headless_active "$1"
  fi
}
headless_active() {
  local n
  n=$(count "ACTIVE ")
  send active
  wait_for 10 more_than "ACTIVE " "$n" && [ "$(grep "^ACTIVE " "$LOG" | tail -1)" = "ACTIVE $1" ]
}
step() {  # WHAT EXPECTED-LOG-LINE ACTION...
  local what=$1 expected=$2 n
  shift 2
  n=$(count "$expected")
  "$@"
  if wait_for 10 more_than "$expected" "$n"; then pass "$MODE: $what"; else fail "$MODE: $what (no \"$expected\")"; fi
}

run_checks() {
  if ! wait_log "READY"; then
    fail "$MODE: the program did not start"
    cat "$TMP/guidemo-$MODE.err" >&2
    return
  fi
  if [ "$MODE" = x11 ]; then
    wait_for 10 visible '^guidemo main$' || { fail "x11: the frame did not map"; return; }
    MAIN=$(window '^guidemo main$')
    xdotool windowactivate --sync "$MAIN" 2>/dev/null
    wait_for 10 active_is "$MAIN"
  fi
  check_log "$MODE: the background thread sets the frame's text" "TICK 3"

  step "check box clicked" "CHECK 1" click 503
  step "a radio button unchecks the other of its group" "RADIO red=0 green=1" click 505
  step "list item chosen" "LIST sel=" click 507
  step "picture button clicked" "PICTURE-CLICKED" click 512

  # The modal dialog: the focus starts in its entry field; OK hands the text back.
  step "dialog opens from its button" "DIALOG-UP" click 514
  active_title "guidemo dialog"
  type_text "Zoe"
  step "dialog OK" "DIALOG-RESULT 1" click 1
  state
  [[ $STATE == *" entry=Zoe "* ]] && pass "$MODE: the dialog's text reached the frame" || fail "$MODE: state after dialog: $STATE"

  # The message box from the accelerator, answered No by mouse.
  step "message box from its key" "BOX-UP" press ctrl+b
  active_title "guidemo box"
  step "message box answered No" "ANSWER 7" click 7

  # Suspended, the thread ticks no more while the program goes on; resumed, it does.
  step "thread suspended" "SUSPENDED ok=1" click 516
  TICKS=$(grep "^SUSPENDED ok=1" "$LOG" | tail -1 | sed 's/.*ticks=//')
  step "dialog opens while the thread is suspended" "DIALOG-UP" press ctrl+d
  active_title "guidemo dialog"
  step "dialog cancelled by Esc" "DIALOG-RESULT 2" press Escape
  state
  if [[ $STATE == "STATE ticks=$TICKS "* ]] && ! logged "TICK $((TICKS + 1))"; then
    pass "$MODE: no tick while suspended"
  else
    fail "$MODE: ticked while suspended ($TICKS, $STATE)"
  fi
  step "thread resumed" "RESUMED ok=1" click 517
  check_log "$MODE: ticks again after resuming" "TICK $((TICKS + 1))"

  # The thread's end reaches the frame; suspending it then is a runtime error.
  step "thread stopped from the menu" "THREAD-ENDED code=0" eval 'press alt+t; press t'
  click 516
  active_title "Runtime Error" && pass "$MODE: suspending an ended thread shows the runtime error box" ||
    fail "$MODE: no runtime error box"
  step "the box answered, suspending reports failure" "SUSPENDED ok=0" press Return

  if [ "$MODE" = headless ]; then
    send "snapshot $TMP/guidemo.png"
    check_log "headless: screen saved" "SNAPSHOT $TMP/guidemo.png"
  fi
  step "Exit asks the quit query" "QUERYQUIT" click 518
  check_log "$MODE: the loop ends with exit code 0" "QUIT result="
  wait_for 10 sh -c "! kill -0 $PROGRAM_PID 2>/dev/null" && pass "$MODE: the program ended" ||
    fail "$MODE: the program is still running"
  exec 5>&-
}

start_demo headless
run_checks
[ $FAILED = 0 ] || { echo "--- headless log"; tail -40 "$LOG"; cat "$TMP/guidemo-headless.err"; }

start_x
echo "# X server $DISPLAY, window manager openbox"
start_demo x11
run_checks
[ $FAILED = 0 ] && echo "all guidemo checks passed" || { echo "--- x11 log"; tail -40 "$LOG"; cat "$TMP/guidemo-x11.err"; }
exit $FAILED
