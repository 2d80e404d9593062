#!/bin/bash
# End-to-end test of the notes program's dialogs on a real X11 desktop (Xvfb and
# openbox), driven with xdotool: a note's details (filled by keyboard and by
# mouse, confirmed, cancelled, closed with Esc), its program to launch, its
# task-list association, its border and scroll bar from the system menu, and the
# configuration. After each, the data file (after File, Save) is read back with
# notesfile.py: confirmed values are stored, cancelled ones are not. Waits are
# for events (a window mapped, gone or renamed, the data file written).
#
#   vellux_dialogs.sh VELLUX
#
# Exit: 0 all passed, 1 a check failed, 77 cannot run here.
set -u
VELLUX=${1:?usage: vellux_dialogs.sh VELLUX}
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_TOOLS="python3 xmessage" E2E_PACKAGES="python3 x11-utils"
. "$HERE/lib.sh"
[ -x "$VELLUX" ] || skip "no program at $VELLUX"
VELLUX=$(cd "$(dirname "$VELLUX")" && pwd)/$(basename "$VELLUX")
. "$HERE/vellux_steps.sh"

start_x
# A window of another program, for the association dialog's task list; its
# title sorts after every title the notes program shows, and is longer than the
# entry field's template width (the task list holds 63 characters).
PROBE="zz vellux probe: a task title longer than the template width"
xmessage -title "$PROBE" "probe" >/dev/null 2>&1 &
STARTED+=($!)
wait_for $LIMIT visible "^$PROBE\$" || skip "xmessage shows no window"

start_vellux
activate "$MAIN" && xdotool key alt+n
wait_for $LIMIT visible '^Note 1$' || need_window "" "New opens Note 1"
N1=$(note 'Note 1')
PD='^Post Details'
pd_open() {  # NOTE_WINDOW
  activate "$1" && xdotool key alt+F2 && dialog_up "$PD"
}
pd_closed() { wait_for $LIMIT hidden "$PD"; }

# --- Post Details by keyboard: Tab through the fields in order, Alt+N for Done.
if pd_open "$N1"; then
  pass "Alt+F2 opens Post Details"
  retype "Shopping list"
  xdotool key Tab && retype 12 && xdotool key Tab && retype 31 && xdotool key Tab && retype 30
  xdotool key --delay 20 Tab Tab && retype "probe title"      # past Select Associate File
  xdotool key --delay 20 Tab space Tab Tab && retype /bin/true # Exact Match on, past Select Launch File
  xdotool key --delay 20 Tab space Tab && retype 7             # Alarm on; its length
  xdotool key --delay 20 Tab Home Down Down Down Down Tab Home Down Down Tab End \
    Tab Home Down Down Down Down Down Down Down Down Down Tab End Tab
  retype 15                                                     # the repeat interval
  xdotool key alt+n
  pd_closed && pass "Done (Alt+N) closes it" || fail "Done (Alt+N) closes it"
  check "the note's title bar takes the new title" visible '^Shopping list$'
  saved
  stored_as "the fields typed in Post Details are stored" 1 "title=Shopping list" expiryMonth=12 \
    expiryDay=31 expiryYear=30 "assocTitle=probe title" assocExact=1 launchPath=/bin/true \
    alarmOn=1 alarmSeconds=7 alarmDay=5 alarmMonth=3 alarmYear=2050 alarmHour=9 alarmMinute=59 \
    alarmDone=0 repeatInterval=15 detailsOpen=0
else
  fail "Alt+F2 opens Post Details"
fi
PDW=272
N1=$(note 'Shopping list')

# --- Post Details by mouse: repeat unit, size, floating, sound, flash, Done.
if pd_open "$N1"; then
  old=$(geometry "$N1")
  du_click "$DLG" $PDW 21 54 40 10    # Hours
  du_click "$DLG" $PDW 189 108 46 10  # Medium
  du_click "$DLG" $PDW 189 88 68 10   # Floating Note
  du_click "$DLG" $PDW 189 78 68 10   # Sound On (was on)
  du_click "$DLG" $PDW 189 68 70 10   # Visual Flash (was on)
  du_click "$DLG" $PDW 5 4 48 14      # Done
  pd_closed && pass "a click on Done closes Post Details" || fail "a click on Done closes Post Details"
  check "Medium gives the note another size" geometry_is_not "$N1" "$old"
  saved
  stored_as "the choices clicked in Post Details are stored, the typed ones kept" 1 repeatUnit=2 \
    noteSize=2 floating=1 soundOn=0 flashOn=0 "title=Shopping list" alarmOn=1 alarmMinute=59
else
  fail "Post Details opens again"
fi
# A floating note stays above every window, dialogs too: it goes out of their way.
xdotool windowmove "$N1" 0 640
aside() { [ "$(geometry "$N1" | cut -d, -f1)" -lt 100 ]; }
check "the floating note moves aside" aside

# --- Cancel by mouse and Esc: nothing of what was changed is stored.
if pd_open "$N1"; then
  retype "Cancelled title"
  du_click "$DLG" $PDW 11 117 52 10   # Alarm on: off
  du_click "$DLG" $PDW 189 99 40 10   # Large
  du_click "$DLG" $PDW 189 88 68 10   # Floating Note: off
  du_click "$DLG" $PDW 217 4 50 14    # Cancel
  pd_closed && pass "Cancel closes Post Details" || fail "Cancel closes Post Details"
fi
if pd_open "$N1"; then
  retype "Esc title"
  xdotool key --delay 20 Tab Tab Tab Tab Tab Tab Tab Tab Tab space  # Alarm on: off
  xdotool key Escape
  pd_closed && pass "Esc closes Post Details" || fail "Esc closes Post Details"
fi
saved
stored_as "after Cancel and Esc the note is as confirmed before" 1 "title=Shopping list" alarmOn=1 \
  noteSize=2 floating=1 repeatUnit=2 detailsOpen=0
visible '^Shopping list$' && pass "and keeps its title bar" || fail "the title bar changed on Cancel"

# --- Launch Details from Post Details: Done keeps the choice, Cancel drops it.
LD='^Launch Details$'
PARAMS="FOO=parameters.longer.than.the.thirty-two.characters.of.the.template"
if pd_open "$N1"; then
  du_click "$DLG" $PDW 7 142 70 11    # Select Launch File
  if dialog_up "$LD"; then
    pass "Select Launch File opens Launch Details"
    retype /usr/bin/env && xdotool key --delay 20 Tab Tab && retype "-i $PARAMS"
    du_click "$DLG" 247 17 45 59 10   # Minimized
    du_click "$DLG" 247 173 59 60 10  # OS/2 Win
    du_click "$DLG" 247 56 4 40 14    # Done
    check "Done closes Launch Details" hidden "$LD"
  else
    fail "Select Launch File opens Launch Details"
  fi
  dialog_up "$PD" && xdotool key alt+n
  pd_closed
  saved
  stored_as "the program, parameters, style and session from Launch Details are stored" 1 \
    launchPath=/usr/bin/env "launchParams=-i $PARAMS" startupStyle=2 sessionType=5
fi
if pd_open "$N1"; then
  du_click "$DLG" $PDW 7 142 70 11
  if dialog_up "$LD"; then
    retype /bin/false && xdotool key --delay 20 Tab Tab && retype "other"
    du_click "$DLG" 247 17 33 59 10   # Maximized
    du_click "$DLG" 247 151 4 40 14   # Cancel
    check "Cancel closes Launch Details" hidden "$LD"
    dialog_up "$PD" && du_click "$DLG" $PDW 7 142 70 11
    dialog_up "$LD" && retype /bin/false && xdotool key Escape
    check "Esc closes Launch Details" hidden "$LD"
  fi
  dialog_up "$PD" && xdotool key alt+n
  pd_closed
  saved
  stored_as "Cancel and Esc in Launch Details keep the program stored before" 1 \
    launchPath=/usr/bin/env "launchParams=-i $PARAMS" startupStyle=2 sessionType=5
fi

# --- The association dialog: a title from the task list, by keyboard; Cancel.
AD='^Velluno/2 Association$'
if pd_open "$N1"; then
  du_click "$DLG" $PDW 7 156 70 11    # Select Associate File
  if dialog_up "$AD"; then
    pass "Select Associate File opens the association dialog"
    xdotool key End Return            # the last title, sorted: the probe's
    check "Enter on a title closes it" hidden "$AD"
  else
    fail "Select Associate File opens the association dialog"
  fi
  dialog_up "$PD" && du_click "$DLG" $PDW 7 156 70 11
  if dialog_up "$AD"; then
    xdotool key Home
    du_click "$DLG" 165 96 6 40 14    # Cancel
    check "Cancel closes the association dialog" hidden "$AD"
  fi
  dialog_up "$PD" && xdotool key alt+n
  pd_closed
  saved
  stored_as "the task title chosen is stored whole, Cancel changes nothing" 1 "assocTitle=$PROBE"
fi

# --- Border and scroll bar through the note's system menu.
activate "$N1" && xdotool key alt+F3
wait_for $LIMIT visible '^Note 2$' || need_window "" "Alt+F3 opens Note 2"
N2=$(note 'Note 2')
activate "$N2"
read -r _ _ w h < <(geometry "$N2" | tr ',x' '  ')
# The text's yellow where a scroll bar would stand, once the note is painted.
painted() { [ "$(pixel "$N2" $((w - 12)) $((h / 2)))" = "#FFFF65" ]; }
wait_for $LIMIT painted || fail "the note's text area is not painted yellow"
yellow=$(pixel "$N2" $((w - 12)) $((h / 2))) edge=$(pixel "$N2" 1 $((h / 2)))
n=$(toplevels)
xdotool mousemove --window "$N2" 8 8 click 1
if wait_for $LIMIT more_toplevels "$n" && xdotool key n && dialog_up "$PD"; then
  pass "the system menu's Note details opens Post Details"
  retype "A title of thirty characters!!"
  du_click "$DLG" $PDW 189 26 70 10   # Sizeable
  du_click "$DLG" $PDW 189 58 64 10   # VScroll Bar
  du_click "$DLG" $PDW 5 4 48 14      # Done
  pd_closed
  bordered() {
    local h
    read -r _ _ _ h < <(geometry "$N2" | tr ',x' '  ')
    [ "$(pixel "$N2" 1 $((h / 2)))" != "$edge" ]
  }
  check "a sizing border is drawn round the note" bordered
  scroll_shown() {
    local w h
    read -r _ _ w h < <(geometry "$N2" | tr ',x' '  ')
    [ "$(pixel "$N2" $((w - 12)) $((h / 2)))" != "$yellow" ]
  }
  check "a scroll bar stands where the text was" scroll_shown
  saved
  stored_as "the border, the scroll bar and the title's first 25 characters are stored" 2 border=2 \
    vScroll=1 "title=A title of thirty charact"
  visible '^A title of thirty charact$' && pass "and the title bar shows them" || fail "the title bar shows the title cut"
else
  fail "the system menu's Note details opens Post Details"
fi

# --- Hide in Post Details: the note goes and is stored hidden.
if pd_open "$N2"; then
  du_click "$DLG" $PDW 147 4 48 14    # Hide
  pd_closed
  check "Hide in Post Details hides the note" hidden '^A title of thirty charact$'
  saved
  stored_as "and it is stored hidden" 2 visible=0
else
  fail "the system menu's Note details opens Post Details"
fi

# --- Configuration: filled by mouse and keyboard, Done; Esc stores nothing.
CF='^Velluno/2 Configuration$'
CW=352
activate "$MAIN" && xdotool key alt+u
if dialog_up "$CF"; then
  pass "Configure opens the configuration dialog"
  du_click "$DLG" $CW 12 180 118 10     # Display date on title bar
  du_click "$DLG" $CW 140 110 174 10    # Suppress delete warning
  du_click "$DLG" $CW 140 100 162 10    # Default vertical scroll bar on note
  du_click "$DLG" $CW 81 112 18 8 && retype -5
  xdotool key Tab && retype 7
  xdotool key --delay 20 shift+Tab shift+Tab End shift+Tab Home  # 24 hour clock; Month Day Year
  du_click "$DLG" $CW 20 4 62 14        # Done
  check "Done closes the configuration" hidden "$CF"
  saved
  stored_as "the options chosen are stored" 0 panelDate=1 startFlags=16 defaultVScroll=1 \
    tileBorderX=-5 tileBorderY=7 clockFlags=16 panelDateStyle=1
else
  fail "Configure opens the configuration dialog"
fi
activate "$MAIN" && xdotool key alt+u
if dialog_up "$CF"; then
  du_click "$DLG" $CW 12 180 118 10
  du_click "$DLG" $CW 81 112 18 8 && retype 99
  xdotool key Escape
  check "Esc closes the configuration" hidden "$CF"
  saved
  stored_as "and stores none of its changes" 0 panelDate=1 tileBorderX=-5 startFlags=16
fi

# --- Every note deleted from the main panel while a note's details are open:
# the dialog goes and writes nothing, into the freed slot or a new note's.
if pd_open "$N1"; then
  retype "Never stored"
  n=$(toplevels)
  activate "$MAIN" && xdotool mousemove --window "$MAIN" 152 34 click 1   # Options
  wait_for $LIMIT more_toplevels "$n" && xdotool key a                    # Delete All Notes
  if dialog_up '^Delete All Notes \.\.\.$' anywhere; then
    xdotool key y
    check "deleting the note closes its Post Details" hidden "$PD"
    activate "$MAIN" && xdotool key alt+n
    check "a new note takes the first slot" visible '^Note 1$'
    saved
    check "the file holds the new note alone" sh -c "python3 '$HERE/notesfile.py' Vellun.dat | grep -q '^version=220 notes=1\$'"
    stored_as "with nothing of the deleted note's dialog" 1 "title=Note 1" detailsOpen=0 floating=0 alarmOn=0
  else
    fail "Delete All Notes asks first"
  fi
fi

activate "$MAIN" && xdotool key alt+x
check "Exit ends the program" gone
[ "$FAILED" = 0 ] || exit 1
