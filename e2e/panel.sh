#!/bin/bash
# End-to-end test of the notes program's own windows on a real X11 desktop
# (Xvfb and openbox), loaded from its resources by paneldemo: a note's
# Alt+function keys come as commands from its accelerator table; the main
# panel's menu bar runs commands by mouse, by F10 or Alt and the arrows, and by
# mnemonics; its own Alt+letter keys come as commands. Waits are for events (a
# window mapped and active, a pull-down mapped on the X screen, a line in the
# log), bounded by a timeout.
#
#   panel.sh PANELDEMO
#
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here.
set -u
DEMO=${1:?usage: panel.sh PANELDEMO}
. "$(dirname "$0")/lib.sh"
[ -x "$DEMO" ] || skip "no test program at $DEMO"

CMDSRC_MENU=2
CMDSRC_ACCELERATOR=3

start_x
echo "# X server $DISPLAY, window manager openbox"
start_program panel "$DEMO"
wait_log "READY" || { fail "paneldemo did not start"; cat "$LOG" "$TMP/panel.err"; exit 1; }
wait_for 10 visible '^paneldemo note$' || { fail "the note did not map"; xwininfo -root -tree; cat "$LOG"; exit 1; }
wait_for 10 visible '^Velluno/2 - main panel$' && pass "the main panel from its template shows on the desktop" ||
  { fail "the main panel did not map"; exit 1; }
NOTE=$(window '^paneldemo note$')
PANEL=$(window '^Velluno/2 - main panel$')

# Makes a window the active one, on the desktop and for PM (its log line).
activate() {  # WINDOW LOG-LINE
  local before
  if active_is "$1"; then wait_log "$2"; return; fi
  before=$(count "$2")
  xdotool windowactivate --sync "$1" 2>/dev/null
  wait_for 10 active_is "$1" && wait_for 10 more_than "$2" "$before"
}
# Types keys and waits for the line they should bring (one more of it).
expect_after() {  # WHAT LINE KEYS...
  local what=$1 line=$2 before
  shift 2
  before=$(count "$line")
  xdotool key --delay 30 "$@"
  if wait_for 10 more_than "$line" "$before"; then pass "$what"; else fail "$what (no new \"$line\")"; fi
}

# --- A note's keys ------------------------------------------------------------
activate "$NOTE" "NOTE-ACTIVE" || fail "the note is not active"
expect_after "note: Alt+F2 is the command for the note's details, from its accelerator table" \
  "NOTE-COMMAND id=100 src=$CMDSRC_ACCELERATOR" alt+F2
expect_after "note: Alt+F3 is the command for a new note" "NOTE-COMMAND id=101 src=$CMDSRC_ACCELERATOR" alt+F3
expect_after "note: Alt+F10 is the note's next-note command, not the system's maximize" \
  "NOTE-COMMAND id=110 src=$CMDSRC_ACCELERATOR" alt+F10

# --- The main panel's menu by mouse ---------------------------------------------
activate "$PANEL" "PANEL-ACTIVE" || fail "the main panel is not active"
bar_item() { sed -n "s/^BAR-ITEM id=$1 x=\([0-9]*\) y=\([0-9]*\)$/\1 \2/p" "$LOG" | tail -1; }
# A window mapped on the X screen with this geometry (WxH+X+Y), as a pull-down
# is: an override-redirect child of the root.
pulldown_mapped() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | grep -F " $1 " | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && PULL_WINDOW=$id && return 0
  done
  return 1
}
# Waits for the pull-down's log line (one more than before) and for its X window.
wait_pulldown() {  # ID BEFORE
  wait_for 10 more_than "PULLDOWN id=$1 " "$2" || return 1
  local g
  g=$(grep "^PULLDOWN id=$1 " "$LOG" | tail -1 | sed 's/.*geometry=//')
  wait_for 10 pulldown_mapped "$g"
}
pull_item() { grep "^PULLDOWN-ITEM id=$1 " "$LOG" | tail -1 | sed 's/.*x=\([0-9]*\) y=\([0-9]*\)$/\1 \2/'; }

read -r OX OY < <(bar_item 2006)
before=$(count "PULLDOWN id=2006 ")
xdotool mousemove --sync "$OX" "$OY" click 1
if wait_pulldown 2006 "$before"; then
  pass "menu: a click on Options opens its pull-down on the screen"
  xwininfo -id "$PULL_WINDOW" | grep -q "Override Redirect State: yes" && pass "menu: the pull-down is an override-redirect window" ||
    fail "menu: the pull-down is managed by the window manager: $(xwininfo -id "$PULL_WINDOW" | grep Override)"
  read -r TX TY < <(pull_item 2009)
  before=$(count "PANEL-COMMAND id=2009 src=$CMDSRC_MENU mouse=1")
  xdotool mousemove --sync "$TX" "$TY" click 1
  wait_for 10 more_than "PANEL-COMMAND id=2009 src=$CMDSRC_MENU mouse=1" "$before" &&
    pass "menu: a click on Tile Notes is its command, from the menu by mouse" ||
    fail "menu: no command for a click on Tile Notes"
else
  fail "menu: the Options pull-down did not show"
fi

# --- By keyboard ------------------------------------------------------------------
# F10 takes the bar's first item; Right moves to Information; Down opens it with
# its first item highlighted; Enter runs it.
step() {  # KEY LINE
  local before
  before=$(count "$2")
  xdotool key "$1"
  wait_for 10 more_than "$2" "$before"
}
before=$(count "PULLDOWN id=2003 ")
if step F10 "MENUSELECT id=2000" && step Right "MENUSELECT id=2003" && step Down "MENUSELECT id=2005" &&
  wait_pulldown 2003 "$before"; then
  expect_after "menu: F10, Right, Down and Enter run Product Information" \
    "PANEL-COMMAND id=2005 src=$CMDSRC_MENU mouse=0" Return
else
  fail "menu: F10 and the arrows did not reach Product Information"
  xdotool key Escape Escape
fi

# Alt alone enters the bar too; Right twice to Options, Down opens it on New,
# Down again to Configure.
before=$(count "PULLDOWN id=2006 ")
if step alt "MENUSELECT id=2000" && step Right "MENUSELECT id=2003" && step Right "MENUSELECT id=2006" &&
  step Down "MENUSELECT id=2007" && wait_pulldown 2006 "$before" && step Down "MENUSELECT id=2008"; then
  expect_after "menu: Alt, the arrows and Enter run Configure" "PANEL-COMMAND id=2008 src=$CMDSRC_MENU mouse=0" Return
else
  fail "menu: Alt and the arrows did not reach Configure"
  xdotool key Escape Escape
fi

# A mnemonic: Alt+F opens File, then S is Save.
before=$(count "PULLDOWN id=2000 ")
if step alt+f "MENUSELECT id=2000" && wait_pulldown 2000 "$before"; then
  pass "menu: Alt+F opens the File pull-down"
  expect_after "menu: S in the pull-down runs Save" "PANEL-COMMAND id=2001 src=$CMDSRC_MENU mouse=0" s
else
  fail "menu: Alt+F did not open File"
  xdotool key Escape Escape
fi

# Esc leaves the menu without a command.
before=$(count "PANEL-COMMAND")
if step F10 "MENUSELECT id=2000"; then
  xdotool key Escape
  expect_after "menu: Esc leaves the bar, the next key is the panel's again (Alt+D)" \
    "PANEL-COMMAND id=2013 src=$CMDSRC_ACCELERATOR" alt+d
  [ "$(count "PANEL-COMMAND")" = $((before + 1)) ] && pass "menu: and Esc itself ran nothing" ||
    fail "menu: commands after Esc: $(grep PANEL-COMMAND "$LOG" | tail -2)"
else
  fail "menu: F10 did not enter the bar"
fi

# --- The panel's own keys ------------------------------------------------------------
expect_after "panel: Alt+C is the Options submenu's id as a command, from accelerator table 3000" \
  "PANEL-COMMAND id=2006 src=$CMDSRC_ACCELERATOR" alt+c

kill -TERM "$PROGRAM_PID"
check_log "program ends on SIGTERM" "QUIT"
[ $FAILED = 0 ] && echo "all panel checks passed" || { echo "--- log"; cat "$LOG"; echo "--- stderr"; cat "$TMP/panel.err"; }
exit $FAILED
