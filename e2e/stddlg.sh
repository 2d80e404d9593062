#!/bin/bash
# End-to-end test of the standard dialogs on a real X11 desktop (Xvfb and
# openbox): the file dialog, opened as the launcher's Browse button opens it in
# a folder mapped as drive T:, picks a file by double click, by keys and by
# typing a folder and a name; the font dialog's choice, by keys and by mouse,
# arrives as font attributes and a point size that a text control accepts.
# Waits are for events (a window mapped and active, a line in the log),
# bounded by a timeout.
#
#   stddlg.sh STDDLGDEMO
#
# Exit: 0 all passed, 1 a check failed, 77 the test cannot run here.
set -u
DEMO=${1:?usage: stddlg.sh STDDLGDEMO}
. "$(dirname "$0")/lib.sh"
[ -x "$DEMO" ] || skip "no test program at $DEMO"
DEMO=$(cd "$(dirname "$DEMO")" && pwd)/$(basename "$DEMO")

# The files the dialog shows: T: is their folder, and the program starts in it,
# so that "*.*" lists them.
FILES=$TMP/files
mkdir -p "$FILES/Sub"
for f in todo.txt Notes.TXT readme Sub/inner.txt; do echo x >"$FILES/$f"; done
export OS2_DRIVE_T=$FILES

start_x
echo "# X server $DISPLAY, window manager openbox"
cd "$FILES" || exit 1
start_program stddlg "$DEMO"
wait_for 10 visible '^stddlgdemo main$' && wait_log "MAIN-ACTIVE" || { fail "main window did not map"; exit 1; }
MAIN=$(window '^stddlgdemo main$')
need_window "$MAIN" "no main window"
keys() { xdotool key --delay 30 "$@"; }

# Opens a dialog with a key of the main window and waits until it is up and
# active: UP is the line the program logs when its loop starts, TITLE its title.
open_dialog() {  # KEY UP TITLE
  local before
  before=$(count "$2")
  xdotool windowactivate --sync "$MAIN" 2>/dev/null
  wait_for 10 active_is "$MAIN" || return 1
  xdotool key "$1"
  wait_for 10 more_than "$2" "$before" || return 1
  wait_for 10 visible "$3" || return 1
  DLG=$(window "$3")
  [ -n "$DLG" ] && wait_for 10 active_is "$DLG"
}
# Where the last dialog's list row or button is ("x y").
row() { grep "^ROW $1 .* $2\$" "$LOG" | tail -1 | sed 's/^ROW [0-9]* x=\([0-9]*\) y=\([0-9]*\) .*/\1 \2/'; }
button() { grep "^BUTTON id=$1 " "$LOG" | tail -1 | sed 's/.*x=\([0-9]*\) y=\([0-9]*\)/\1 \2/'; }
# Runs an action on the dialog and checks the result line logged after it.
result_is() {  # WHAT PREFIX EXPECTED ACTION...
  local what=$1 prefix=$2 expected=$3 before
  shift 3
  before=$(count "$prefix")
  "$@"
  if wait_for 10 more_than "$prefix" "$before" && [ "$(grep "^$prefix" "$LOG" | tail -1)" = "$expected" ]; then
    pass "$what"
  else
    fail "$what (log: $(grep "^$prefix" "$LOG" | tail -1))"
  fi
}
double_click_row() {  # LIST TEXT
  local x y
  read -r x y < <(row "$1" "$2")
  [ -n "${x:-}" ] && xdotool mousemove --sync "$x" "$y" click --repeat 2 --delay 80 1
}
click_button() {
  local x y
  read -r x y < <(button "$1")
  [ -n "${x:-}" ] && xdotool mousemove --sync "$x" "$y" click 1
}
click_row() {
  local x y
  read -r x y < <(row "$1" "$2")
  [ -n "${x:-}" ] && xdotool mousemove --sync "$x" "$y" click 1
}

# The file dialog: ids 264 the folder list, 266 the file list.
if open_dialog ctrl+o FILE-UP '^Velluno/2 File Dialog$'; then
  pass "file dialog: opens active with the program's folder listed"
  g=$(geometry "$DLG")
  read -r sx sy < <(xwininfo -root | awk '/Width/{w=$NF} /Height/{h=$NF} END{print w, h}')
  IFS=', x' read -r gx gy gw gh <<<"$g"
  [ $((gx + gw / 2 - sx / 2)) -le 2 ] && [ $((gx + gw / 2 - sx / 2)) -ge -2 ] &&
    [ $((gy + gh / 2 - sy / 2)) -le 2 ] && [ $((gy + gh / 2 - sy / 2)) -ge -2 ] &&
    pass "file dialog: centred on the screen" || fail "file dialog not centred: $g on ${sx}x${sy}"
  result_is "file dialog: a double click picks a file" FILE-RESULT 'FILE-RESULT 1 T:\todo.txt' double_click_row 266 todo.txt
else
  fail "file dialog did not come up"
fi
if open_dialog ctrl+o FILE-UP '^Velluno/2 File Dialog$'; then
  # The focus starts in the name field: Tab to the drives, the folders, the files.
  result_is "file dialog: picked by keys in the file list" FILE-RESULT 'FILE-RESULT 1 T:\Notes.TXT' \
    keys Tab Tab Tab Down Return
fi
# The name field starts with "*.*" selected: what is typed replaces it.
typed_folder() { xdotool type --delay 30 sub && keys Return && xdotool type --delay 30 inner.txt && keys Return; }
if open_dialog ctrl+o FILE-UP '^Velluno/2 File Dialog$'; then
  result_is "file dialog: a typed folder opens, then a typed name" FILE-RESULT 'FILE-RESULT 1 T:\Sub\inner.txt' typed_folder
fi
# inner.txt is the only file of Sub: from the folder list, Tab to the file list, Down, Enter.
folder_by_mouse() { double_click_row 264 Sub && keys Tab Down Return; }
if open_dialog ctrl+o FILE-UP '^Velluno/2 File Dialog$'; then
  result_is "file dialog: a double-clicked folder opens" FILE-RESULT 'FILE-RESULT 1 T:\Sub\inner.txt' folder_by_mouse
fi
if open_dialog ctrl+o FILE-UP '^Velluno/2 File Dialog$'; then
  result_is "file dialog: Esc cancels" FILE-RESULT 'FILE-RESULT 2 ' keys Escape
  wait_for 10 active_is "$MAIN" && pass "file dialog: activation returns to the program" || fail "main window not active after the file dialog"
fi

# The font dialog: 302 the family list, 312 the size list.
if open_dialog ctrl+f FONT-UP '^Velluno/2 Font Selection$'; then
  pass "font dialog: opens active"
  # From Helv 10: the style list to Bold, the size field to 14, Underscore, Enter.
  result_is "font dialog: a choice by keys arrives as attributes and point size" FONT-RESULT \
    'FONT-RESULT 1 face=Helv sel=0x22 size=14.0000 record=56 baseline=19 family=Helv mle=1' \
    keys Tab Down Tab End BackSpace BackSpace 1 4 alt+u Return
fi
# Tms Rmn, 24, Strikeout (311), OK (1).
font_by_mouse() { click_row 302 "Tms Rmn" && click_row 312 24 && click_button 311 && click_button 1; }
if open_dialog ctrl+f FONT-UP '^Velluno/2 Font Selection$'; then
  result_is "font dialog: a choice by mouse" FONT-RESULT \
    'FONT-RESULT 1 face=Tms Rmn sel=0x10 size=24.0000 record=56 baseline=32 family=Tms Rmn mle=1' font_by_mouse
fi
if open_dialog ctrl+f FONT-UP '^Velluno/2 Font Selection$'; then
  result_is "font dialog: Esc cancels" FONT-RESULT 'FONT-RESULT 2' keys Escape
fi

kill -TERM "$PROGRAM_PID"
check_log "program ends on SIGTERM" "QUIT"
[ $FAILED = 0 ] && echo "all standard dialog checks passed" || { echo "--- log"; cat "$LOG"; echo "--- stderr"; cat "$TMP/stddlg.err"; }
exit $FAILED
