#!/bin/bash
# End-to-end test of os2/ on a real X11 desktop: starts Xvfb and openbox, runs
# the two-window test program os2demo with LANG=C.UTF-8, drives it with
# xdotool, wmctrl and xclip, and checks what it logged, where its windows are and
# what the screen shows (against the headless screen's snapshot of the same
# scene). Every wait is for an event (the window manager ready, a window
# mapped, a line in the log), bounded by a timeout; there are no fixed sleeps.
#
#   run.sh OS2DEMO [--measure]   (--measure also reports start-up time, RSS and idle CPU over 30 s)
#
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here (no X
# server or tools and no way to install them).
DEMO=${1:?usage: run.sh OS2DEMO [--measure]}
MEASURE=${2:-}
E2E_TOOLS="xclip xset xmodmap xterm compare"
E2E_PACKAGES="xclip x11-xserver-utils xterm"
. "$(dirname "$0")/lib.sh"
[ -x "$DEMO" ] || skip "no test program at $DEMO"

# Starts the program; sets DEMO_PID and LOG.
start_demo() {
  start_program "$1" "$DEMO"
  DEMO_PID=$PROGRAM_PID
}
# Waits for the program's end (in this shell: only it can reap its child).
wait_exit() {
  RC=running
  wait_for 20 sh -c "! kill -0 $DEMO_PID 2>/dev/null" || return
  wait "$DEMO_PID"
  RC=$?
  [ $RC = 0 ] || tail -20 "${LOG%.log}.err" >&2
}
ended_ok() {
  wait_exit
  if [ "$RC" = 0 ]; then pass "$1"; else fail "$1 (exit: $RC)"; fi
}

start_x
echo "# X server $DISPLAY, window manager openbox"

# The headless screen's picture of the starting scene.
OS2_DISPLAY=headless OS2_SCREEN_SIZE=1152x864 "$DEMO" "$TMP/headless.log" --snapshot "$TMP/headless.png" ||
  fail "headless snapshot"

# --- The main run -----------------------------------------------------------
T0=$(date +%s%N)
start_demo main
if wait_for 10 visible '^os2demo main$' && wait_for 10 visible '^os2demo B$'; then
  T1=$(date +%s%N)
  pass "both windows mapped"
fi
A=$(window '^os2demo main$')
B=$(window '^os2demo B$')
need_window "$A" "window A did not map"
need_window "$B" "window B did not map"
check_log "screen size from the X screen" "screen=1152x864"

geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x","y" "w"x"h}'; }
[ "$(geometry "$A")" = "100,464 320x200" ] && pass "A at PM (100,200) with y flipped" || fail "A at $(geometry "$A")"
[ "$(geometry "$B")" = "350,404 240x160" ] && pass "B at PM (350,300) with y flipped" || fail "B at $(geometry "$B")"

xprop -id "$B" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && pass "B without a Window List entry skips the taskbar" ||
  fail "B in the taskbar"
xprop -id "$A" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "A skips the taskbar" || pass "A with its entry is in the taskbar"
xprop -id "$A" _NET_WM_PID | grep -q "= $DEMO_PID\$" && pass "_NET_WM_PID" || fail "_NET_WM_PID: $(xprop -id "$A" _NET_WM_PID)"
xprop -id "$A" WM_CLASS | grep -q '"os2demo", "Os2demo"' && pass "WM_CLASS" || fail "WM_CLASS: $(xprop -id "$A" WM_CLASS)"

wait_log "PAINT win=A" && wait_log "PAINT win=B"
same_picture() {
  import -window root "$TMP/x.png" 2>/dev/null &&
    [ "$(compare -metric AE "$TMP/headless.png" "$TMP/x.png" null: 2>&1)" = 0 ]
}
if wait_for 10 same_picture; then
  pass "screenshot equals the headless snapshot"
else
  fail "screenshot differs from the headless snapshot in $(compare -metric AE "$TMP/headless.png" "$TMP/x.png" null: 2>&1) pixels"
  cp "$TMP/x.png" "$TMP/headless.png" /tmp/ 2>/dev/null
fi

# Input.
xdotool mousemove --sync 150 496 click 1
check_log "click arrives at window coordinates" "BUTTON1DOWN win=A x=50 y=167"
xdotool click --repeat 2 --delay 60 1
check_log "double click" "BUTTON1DBLCLK win=A x=50 y=167"
# A fast drag: a press with Shift in A (which takes the mouse once its tone has
# sounded), moves out of our windows and the release, in one burst.
released=$(count "DRAG-RELEASE win=A capture=none")
xdotool mousemove --sync 200 520 keydown shift mousedown 1 mousemove 600 300 mousemove 900 100 mouseup 1 keyup shift
check_log "a fast drag's moves come to the window that took the mouse" "CAPTURE-MOVE win=A x=800 y=563"
check_log "and its release" "BUTTON1UP win=A x=800 y=563"
if wait_for 10 more_than "DRAG-RELEASE win=A capture=none" "$released"; then pass "and the mouse is given back"; else
  fail "the mouse stays captured after the drag"; fi

# xdotool types a character that the keymap lacks by putting it on a spare key
# for that one press and taking it off right after. A program looks a key up in
# the keymap in force when it reads the event, so one that reads it after the
# key was taken off (any program, on a busy machine) finds no character there.
# The characters the checks type get keys of their own for the whole run.
spare=($(xmodmap -pke | awk 'NF == 3 {print $2}' | head -2))
xmodmap -e "keycode ${spare[0]} = eacute Eacute" -e "keycode ${spare[1]} = dead_acute"
xdotool windowactivate --sync "$A"
xdotool type --delay 40 'Hé'
check_log "typed letter" "ch=H vk=0x00"
check_log "accented letter through the input method" "fs=0x0005 ch=é vk=0x00"
xdotool key alt+F2
check_log "Alt+F2 as a virtual key with KC_ALT" "fs=0x0026 ch= vk=0x21"
xset r on r rate 200 30
xdotool keydown x  # held until the server repeats it
check_log "a repeated key is marked as down already" "fs=0x0085 ch=x vk=0x00"
xdotool keyup x
xdotool key dead_acute e
check_log "dead key and letter composed" "fs=0x0405 ch=é vk=0x00"
xdotool key Tab Return Escape BackSpace Delete Home End Prior Next Left Up shift+Tab F12
wait_log "vk=0x2B"
vkeys=ok
for v in 06 08 0F 05 1B 14 13 11 12 15 16 07; do logged "vk=0x$v" || { fail "virtual key 0x$v missing"; vkeys=; }; done
[ -n "$vkeys" ] && pass "virtual keys (Tab, Enter, Esc, Backspace, Delete, Home, End, PgUp, PgDn, arrows, Backtab, F12)"

# Type-ahead: a key that gives B the focus (once its tone has sounded) and
# letters right behind it, in one burst.
xdotool key --delay 0 ctrl+f k j
wait_log "FOCUS win=B"
if wait_log "CHAR win=B fs=0x0005 ch=k vk=0x00" && wait_log "CHAR win=B fs=0x0005 ch=j vk=0x00"; then
  pass "keys typed after a focus change go to the new focus window"
else
  fail "type-ahead: $(grep -E 'ch=[kj] ' "$LOG" | tr '\n' ' ')"
fi
logged "CHAR win=A fs=0x0005 ch=k" && fail "a key typed after the focus change went to the old focus window"
xdotool windowactivate --sync "$A"

xdotool mousemove --sync 500 496  # over B, which sets the wait pointer
xdotool mousemove --sync 150 496

# Raising and iconifying follow PM.
top_is() { [ "$(xprop -root _NET_CLIENT_LIST_STACKING | awk -F', ' '{print $NF}')" = "$(printf '0x%x' "$1")" ]; }
xdotool key ctrl+r
if wait_log "RAISED win=B" && wait_for 10 top_is "$B"; then pass "B raised by WinSetWindowPos"; else fail "B not raised"; fi
state_is() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2"; }
xdotool key ctrl+i
wait_for 10 state_is "$B" Iconic && pass "B iconified by SWP_MINIMIZE" || fail "B not iconified"
xdotool key ctrl+o
wait_for 10 state_is "$B" Normal && pass "B restored by SWP_RESTORE" || fail "B not restored"
before=$(count "MINIMIZED win=B")
xdotool windowminimize "$B"
if wait_for 10 state_is "$B" Iconic && wait_for 10 more_than "MINIMIZED win=B" "$before"; then
  xprop -root >/dev/null  # one more round trip: a second report would be in by now
  [ "$(count "MINIMIZED win=B")" = $((before + 1)) ] && pass "iconify by the window manager reported once" ||
    fail "iconify reported $(( $(count "MINIMIZED win=B") - before )) times"
else
  fail "iconify by the window manager not reported"
fi
before=$(count "RESTORED win=B")
restored() {  # asks again while it has not happened: xdotool's request can be refused in a race
  xdotool windowactivate "$B" 2>/dev/null
  wait_for 2 more_than "RESTORED win=B" "$before"
}
if wait_for 10 restored; then
  [ "$(count "RESTORED win=B")" = $((before + 1)) ] && pass "restore by the window manager reported once" ||
    fail "restore reported more than once"
else
  fail "restore by the window manager not reported"
fi

# Moving by the window manager (_NET_WM_MOVERESIZE), reported back to PM.
xdotool mousemove --sync 200 546 keydown ctrl mousedown 1 keyup ctrl
wait_log "MOVE-BY-DESKTOP 1"
# The window manager takes the pointer some time after the request: a release
# before that would leave its move running. So the pointer goes on moving until
# the window follows it, and only then is released.
following() {
  xdotool mousemove --sync 230 566 mousemove --sync 250 586
  [ "$(geometry "$A")" = "150,504 320x200" ]
}
wait_for 10 following
xdotool mouseup 1
check_log "move through the window manager reaches PM" "MOVED win=A x=150 y=160 cx=320 cy=200"
[ "$(geometry "$A")" = "150,504 320x200" ] && pass "A where the window manager put it" || fail "A at $(geometry "$A")"

# Activation by PM moves the desktop's focus (_NET_ACTIVE_WINDOW).
active_is() { [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$1")" ]; }
xdotool windowactivate --sync "$A"
xdotool key ctrl+a
if wait_log "ACTIVATED win=B" && wait_for 10 active_is "$B"; then pass "WinSetActiveWindow gives B the desktop's focus"; else
  fail "B not focused: $(xprop -root _NET_ACTIVE_WINDOW)"; fi
xdotool key ctrl+a
if wait_log "ACTIVATED win=A" && wait_for 10 active_is "$A"; then pass "and back to A"; else fail "A not focused again"; fi

# Mouse capture is a pointer grab: motion far outside the window still comes.
xdotool windowactivate --sync "$A"
xdotool key ctrl+g
wait_log "CAPTURE-ON win=A"
xdotool mousemove --sync 900 100
check_log "captured mouse moves outside the window" "CAPTURE-MOVE win=A x=750 y=603"
xdotool key ctrl+g
wait_log "CAPTURE-OFF win=A"

# Clipboard both ways.
xdotool windowactivate --sync "$A"
xdotool key ctrl+c
wait_log "CLIP-SET"
clip_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
wait_for 10 clip_is "Grüße from os2demo" && pass "our text read by xclip" || fail "xclip reads \"$(xclip -selection clipboard -o 2>&1)\""
printf 'from xclip' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
XCLIP=$!
STARTED+=("$XCLIP")
wait_for 10 clip_is "from xclip"
xdotool key ctrl+v
check_log "text set with xclip read back" "CLIP-GET from xclip"
kill "$XCLIP" 2>/dev/null

# Another program's title in the switch list.
xterm -T e2e-xterm-title -e sh -c 'read x' >/dev/null 2>&1 &
XTERM=$!
STARTED+=("$XTERM")
wait_for 20 visible '^e2e-xterm-title$' || fail "xterm did not map"
xdotool windowactivate --sync "$A"
xdotool key ctrl+l
check_log "xterm's title in WinQuerySwitchList" "SWITCH e2e-xterm-title"
check_log "our own entry in WinQuerySwitchList" "SWITCH os2demo main"
kill "$XTERM" 2>/dev/null

# A window owned by A and run modally: transient for A, marked modal only
# while it runs so, and (without a Window List entry) kept out of the taskbar.
xid() { printf '0x%x' "$1"; }
props() { xprop -id "$1" WM_TRANSIENT_FOR _NET_WM_STATE 2>/dev/null; }
transient_for() { props "$1" | grep -q "^WM_TRANSIENT_FOR(WINDOW): window id # $(xid "$2")\$"; }
has_state() { props "$1" | grep -q "^_NET_WM_STATE(ATOM) = .*$2"; }
lacks_state() { local p; p=$(props "$1") && [[ $p == *"_NET_WM_STATE(ATOM) ="* && $p != *"$2"* ]]; }
gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }
xdotool windowactivate --sync "$A"
xdotool key ctrl+m
wait_log "MODAL-ON win=M owner=A"
wait_for 10 visible '^os2demo modal$'
M=$(window '^os2demo modal$')
need_window "$M" "owned window M did not map"
wait_for 10 transient_for "$M" "$A" && pass "owned window is WM_TRANSIENT_FOR its owner" ||
  fail "M not transient for A ($(xid "$A")): $(props "$M")"
wait_for 10 has_state "$M" _NET_WM_STATE_MODAL && pass "modal window carries _NET_WM_STATE_MODAL" ||
  fail "M not modal: $(props "$M")"
has_state "$M" _NET_WM_STATE_SKIP_TASKBAR && pass "owned window without an entry skips the taskbar" ||
  fail "M in the taskbar: $(props "$M")"
lacks_state "$A" _NET_WM_STATE_MODAL && pass "the owner is not modal" || fail "A modal: $(props "$A")"
xdotool windowactivate --sync "$M"
xdotool key ctrl+n
wait_log "MODAL-OFF win=M"
wait_for 10 lacks_state "$M" _NET_WM_STATE_MODAL && pass "modal state removed when the modality ends" ||
  fail "M still modal: $(props "$M")"
transient_for "$M" "$A" && has_state "$M" _NET_WM_STATE_SKIP_TASKBAR && pass "and M stays transient, out of the taskbar" ||
  fail "M after its modality: $(props "$M")"
xdotool windowactivate --sync "$A"
xdotool key ctrl+d
wait_log "DESTROYED win=M"
wait_for 10 gone "$M" && pass "owned window destroyed" || fail "M still exists"

wmctrl -i -c "$B"
check_log "close of a window without an entry is SC_CLOSE" "SYSCOMMAND win=B cmd=0x8004"

if [ "$MEASURE" = --measure ]; then
  echo "# start to both windows mapped: $(( (T1 - T0) / 1000000 )) ms"
  echo "# $(grep VmRSS /proc/$DEMO_PID/status)"
  ticks() { awk '{print $14 + $15}' /proc/$DEMO_PID/stat; }
  switches() { cat /proc/$DEMO_PID/task/*/status | awk '/ctxt_switches/{n += $2} END{print n}'; }
  c0=$(ticks); s0=$(switches)
  sleep 30  # the measurement itself: 30 s without input or timers
  c1=$(ticks); s1=$(switches)
  echo "# idle 30 s: $((c1 - c0)) clock ticks of CPU ($(getconf CLK_TCK)/s), $((s1 - s0)) context switches over $(ls /proc/$DEMO_PID/task | wc -l) threads"
fi

wmctrl -i -c "$A"
check_log "close of the main window ends the task with WM_QUIT" "QUIT hwnd=A mp1=0"
check_log "quit handling ran" "QUIT-HANDLING display-lost=0"
ended_ok "program ended with 0"

# --- SIGTERM ----------------------------------------------------------------
OS2_X11_NOSHM=1 start_demo sigterm  # and presenting with plain XPutImage
wait_for 10 visible '^os2demo main$' && wait_log "PAINT win=A" && wait_log "PAINT win=B"
if wait_for 10 same_picture; then pass "screenshot equals the headless snapshot without XShm"; else fail "screenshot without XShm differs"; fi
kill -TERM "$DEMO_PID"
check_log "SIGTERM posts WM_QUIT with mp1 0" "QUIT hwnd=? mp1=0"
check_log "quit handling ran after SIGTERM" "QUIT-HANDLING display-lost=0"
ended_ok "program ended with 0 after SIGTERM"

# --- No display ---------------------------------------------------------------
OS2_DISPLAY=x11 DISPLAY=:9999 "$DEMO" "$TMP/nodisplay.log" 2>"$TMP/nodisplay.err"
rc=$?
[ $rc = 69 ] && grep -q 'cannot open display ":9999"' "$TMP/nodisplay.err" && pass "no display: message and exit code 69" ||
  fail "no display: exit $rc, $(cat "$TMP/nodisplay.err")"

# --- The X server goes away -------------------------------------------------
start_demo xkill
wait_for 10 visible '^os2demo main$' && wait_log "PAINT win=A"
kill -TERM "$XVFB"
check_log "loss of the X server posts WM_QUIT" "QUIT hwnd=? mp1=0"
check_log "quit handling ran without the X server" "QUIT-HANDLING display-lost=1"
ended_ok "program ended with 0 without the X server"

if # --- No window manager: the switch list from the mapped top-level windows ----
# The killed server must be gone before the next one takes its display: one
# still exiting can hold the display's socket and refuse the program.
wait "$XVFB" 2>/dev/null
start_x nowm
start_demo nowm
wait_for 10 visible '^os2demo main$'
A=$(window '^os2demo main$')
need_window "$A" "no window manager: window A did not map"
[ "$(geometry "$A")" = "100,464 320x200" ] && pass "no window manager: A at its PM position" || fail "A at $(geometry "$A")"
xterm -T e2e-bare-title -e sh -c 'read x' >/dev/null 2>&1 &
XTERM=$!
STARTED+=("$XTERM")
wait_for 20 visible '^e2e-bare-title$' || fail "xterm did not map"
xdotool windowfocus --sync "$A"
xdotool key ctrl+l
check_log "no window manager: other programs' titles from the mapped windows" "SWITCH e2e-bare-title"
kill -TERM "$DEMO_PID"
ended_ok "no window manager: program ended with 0"

[ $FAILED = 0 ]; then
  echo "all end-to-end checks passed"
else
  for f in "$TMP"/*.log; do echo "--- $f"; grep -v PAINT "$f" | head -80; done
fi
exit $FAILED
