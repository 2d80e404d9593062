#!/bin/bash
# End-to-end test of the frame window on a real X11 desktop (Xvfb and openbox):
# the start-up logo shows before a message loop runs; the sizable frame is
# sized by dragging its border, moved by its title bar, maximized by a double
# click on the title bar, minimized and restored with one notice each.
#
#   frame.sh FRAMEDEMO
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here.
DEMO=${1:?usage: frame.sh FRAMEDEMO}
. "$(dirname "$0")/lib.sh"
[ -x "$DEMO" ] || skip "no test program at $DEMO"

start_x
echo "# X server $DISPLAY, window manager openbox"
LOG=$TMP/frame.log
: >"$LOG"
mkfifo "$TMP/go"
OS2_DISPLAY=x11 "$DEMO" "$LOG" <"$TMP/go" 2>"$TMP/frame.err" &
DEMO_PID=$!
STARTED+=("$DEMO_PID")
exec 5>"$TMP/go"  # held open: the demo reads its line when the test writes it

# --- The logo, before any message loop ----------------------------------------
wait_log "LOGO-SHOWN"
wait_for 10 visible '^framedemo logo$' && pass "logo mapped before the message loop runs" || fail "logo not mapped"
L=$(window '^framedemo logo$')
need_window "$L" "logo window missing"
logo_painted() { [ "$(pixel "$L" 120 80)" = "#33AA55" ]; }
wait_for 10 logo_painted && pass "logo painted (its background colour on the screen)" ||
  fail "logo shows $(pixel "$L" 120 80) instead of #33AA55"
echo go >&5

# --- A frame minimized before it was first shown -----------------------------------
wait_log "READY"
I=$(window '^framedemo iconic$')
need_window "$I" "the frame minimized before it was shown is missing"
wait_for 10 state_is "$I" Iconic && pass "minimized before it was shown: an icon once shown and activated" ||
  fail "state of the minimized frame: $(xprop -id "$I" WM_STATE)"
[ "$(count "MINMAXFRAME win=framedemo iconic")" = 1 ] && pass "with one WM_MINMAXFRAME" ||
  fail "$(count "MINMAXFRAME win=framedemo iconic") notices for the minimized frame"

# --- The sizable frame -----------------------------------------------------------
wait_log "READY"
wait_for 10 visible '^framedemo sizable$' || fail "frame not mapped"
F=$(window '^framedemo sizable$')
need_window "$F" "frame window missing"
read -r B T CW CH < <(sed -n 's/^READY border=\([0-9]*\) title=\([0-9]*\) client=\([0-9]*\)x\([0-9]*\)$/\1 \2 \3 \4/p' "$LOG")
[ "$(geometry "$F")" = "100,464 320x200" ] && pass "frame at PM (100,200), 320x200" || fail "frame at $(geometry "$F")"
xprop -id "$F" _NET_WM_NAME | grep -q '"framedemo sizable"' && pass "title is the window's name" ||
  fail "name: $(xprop -id "$F" _NET_WM_NAME)"
wait_log "CLIENT-SIZE cx=$CW cy=$CH"

# Drag the bottom-right corner of the sizing border by (+60, +40) on the screen.
X0=$((100 + 320 - 2)); Y0=$((464 + 200 - 2))
xdotool mousemove --sync $X0 $Y0
xdotool mousedown 1
# The window manager takes the pointer some time after our request: the pointer
# goes on moving until the window follows, and only then is it released.
sized() {
  xdotool mousemove --sync $((X0 + 50)) $((Y0 + 30)) mousemove --sync $((X0 + 60)) $((Y0 + 40))
  [ "$(geometry "$F")" = "100,464 380x240" ]
}
wait_for 10 sized && pass "frame sized by dragging its border" || fail "frame at $(geometry "$F") after the drag"
xdotool mouseup 1
check_log "the size reached PM" "FRAME-POS x=100 y=160 cx=380 cy=240"
check_log "and the client fills the new frame" "CLIENT-SIZE cx=$((CW + 60)) cy=$((CH + 40))"

# Move by the title bar.
xdotool mousemove --sync 200 $((464 + B + 5))
xdotool mousedown 1
moved() {
  xdotool mousemove --sync 230 $((464 + B + 35)) mousemove --sync 250 $((464 + B + 55))
  [ "$(geometry "$F")" = "150,514 380x240" ]
}
wait_for 10 moved && pass "frame moved by its title bar" || fail "frame at $(geometry "$F") after moving"
xdotool mouseup 1
check_log "the move reached PM" "FRAME-POS x=150 y=110 cx=380 cy=240"

# A double click on the title bar maximizes; another one restores. (After the
# window manager's move the pointer moves first, as a hand does: clicks at the
# very point where the move was let go do not reach the window under openbox.)
xdotool mousemove --sync 300 $((514 + B + 8)) mousemove --sync 250 $((514 + B + 5)) click --repeat 2 --delay 80 1
check_log "title bar double click is SC_MAXIMIZE" "SYSCOMMAND cmd=0x8003"
maxed() { [ "$(geometry "$F")" = "0,0 1152x864" ]; }
wait_for 10 maxed && pass "maximized to the screen" || fail "maximized frame at $(geometry "$F")"
xdotool mousemove --sync 500 $((B + 5)) click --repeat 2 --delay 80 1
check_log "double click on a maximized frame is SC_RESTORE" "SYSCOMMAND cmd=0x8008"
restored() { [ "$(geometry "$F")" = "150,514 380x240" ]; }
wait_for 10 restored && pass "restored to its size" || fail "restored frame at $(geometry "$F")"

# The system menu's Move and Size go by the keyboard, through the window manager.
xdotool key ctrl+m
wait_log "SYSCOMMAND cmd=0x8001"
x_of() { geometry "$F" | cut -d, -f1; }
moved_by_keys() { xdotool key Right; [ "$(x_of)" -gt 150 ]; }
wait_for 10 moved_by_keys && pass "keyboard move follows the arrow keys" || fail "frame at $(geometry "$F") after Right"
xdotool key Return
moved_x=$(x_of)
check_log "and the move reached PM" "FRAME-POS x=$moved_x y=110 cx=380 cy=240"
xdotool key ctrl+s
wait_log "SYSCOMMAND cmd=0x8000"
w_of() { geometry "$F" | sed 's/.* \([0-9]*\)x.*/\1/'; }
sized_by_keys() { xdotool key Right; [ "$(w_of)" -gt 380 ]; }
wait_for 10 sized_by_keys && pass "keyboard size follows the arrow keys" || fail "frame at $(geometry "$F") after Right"
xdotool key Return
sized_w=$(w_of)
check_log "and the size reached PM" "cx=$sized_w cy=240"
# Back where the later checks expect it.
wmctrl -i -r "$F" -e "0,150,514,380,240"
wait_log "FRAME-POS x=150 y=110 cx=380 cy=240"
back() { [ "$(geometry "$F")" = "150,514 380x240" ]; }
wait_for 10 back || fail "frame not back at 150,514"

# Button 2 double click on the border: the frame's procedure gets it, no sizing starts.
xdotool mousemove --sync $((150 + 1)) $((514 + 100)) click --repeat 2 --delay 80 2
check_log "button-2 double click on the border reaches the frame" "FRAME-BUTTON2DBLCLK"
[ "$(geometry "$F")" = "150,514 380x240" ] && pass "and sizes nothing" || fail "frame at $(geometry "$F")"

# Minimize with the button, restore from the desktop: one notice each.
mins=$(count "MINMAXFRAME win=framedemo sizable")
xdotool mousemove --sync $((150 + 380 - B - 20 - 10)) $((514 + B + 10)) click 1
check_log "minimize button is SC_MINIMIZE" "SYSCOMMAND cmd=0x8002"
wait_for 10 state_is "$F" Iconic && pass "frame iconified" || fail "frame not iconified"
xprop -root >/dev/null  # one more round trip: a second notice would be in by now
[ "$(count "MINMAXFRAME win=framedemo sizable")" = $((mins + 1)) ] && pass "one WM_MINMAXFRAME for minimizing" ||
  fail "$(( $(count "MINMAXFRAME win=framedemo sizable") - mins )) notices for minimizing"
restore() {
  xdotool windowactivate "$F" 2>/dev/null
  wait_for 2 state_is "$F" Normal
}
wait_for 10 restore && pass "frame restored by the desktop" || fail "frame not restored"
wait_for 10 more_than "MINMAXFRAME win=framedemo sizable" $((mins + 1))
xprop -root >/dev/null
[ "$(count "MINMAXFRAME win=framedemo sizable")" = $((mins + 2)) ] && pass "one WM_MINMAXFRAME for restoring" ||
  fail "$(( $(count "MINMAXFRAME win=framedemo sizable") - mins - 1 )) notices for restoring"

state_is "$I" Iconic && pass "the frame that started minimized is still an icon" || fail "it did not stay an icon"
# The frame that started minimized comes back with its size, and one more notice.
restore_iconic() {
  xdotool windowactivate "$I" 2>/dev/null
  wait_for 2 state_is "$I" Normal
}
wait_for 10 restore_iconic && pass "the frame that started minimized is restored" || fail "it stays an icon"
wait_for 10 more_than "MINMAXFRAME win=framedemo iconic" 1
[ "$(count "MINMAXFRAME win=framedemo iconic")" = 2 ] && pass "with one WM_MINMAXFRAME for restoring" ||
  fail "$(count "MINMAXFRAME win=framedemo iconic") notices in all for the minimized frame"
[ "$(geometry "$I")" = "600,414 200x150" ] && pass "at its place and size" || fail "restored at $(geometry "$I")"

wmctrl -i -c "$F"
check_log "closing through the window manager ends the program" "QUIT"

if [ $FAILED = 0 ]; then echo "all frame checks passed"; else cat "$LOG" "$TMP/frame.err"; fi
exit $FAILED
