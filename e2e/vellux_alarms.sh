#!/bin/bash
# End-to-end test of the notes program's alarms on a real X11 desktop (Xvfb and
# openbox): a note alarming at its minute (raised above the window covering it,
# flashing, its tones recorded, its program started through our command
# processor with the parameters as typed), a daily repeat caught up after days,
# and alarms of notes associated with the titles of xterm windows as they come
# and go. The notes are written beforehand by notesmaker.py; what the program
# stored at the end is read back by notesfile.py. The platform clock starts
# shortly before the alarm minute (OS2_CLOCK) and runs on; the tones go to a
# log (OS2_TONE_LOG). Every wait is for an event (a window, a file, a line),
# bounded by a timeout.
#
#   vellux_alarms.sh VELLUX
#
# Exit: 0 all passed, 1 a check failed, 77 cannot run here.
set -u
VELLUX=${1:?usage: vellux_alarms.sh VELLUX}
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_TOOLS="python3 xterm" E2E_PACKAGES="python3 xterm"
. "$HERE/lib.sh"
[ -x "$VELLUX" ] || skip "no program at $VELLUX"
VELLUX=$(cd "$(dirname "$VELLUX")" && pwd)/$(basename "$VELLUX")

start_x

DATA=$TMP/data
mkdir -p "$DATA" "$TMP/bin"
cd "$DATA" || exit 1

# The program every note starts: one line per start, its folder and its
# arguments one by one, in a log the checks wait for.
LAUNCHED=$TMP/launched.log
: >"$LAUNCHED"
cat >"$TMP/bin/mark.sh" <<EOF
#!/bin/sh
{ printf '%s' "\$(basename "\$PWD")"; for a in "\$@"; do printf ' <%s>' "\$a"; done; echo; } >>'$LAUNCHED'
EOF
chmod +x "$TMP/bin/mark.sh"
export OS2_DRIVE_D=$TMP
PROGRAM='D:\\bin\\mark.sh'

# The clock starts 25 seconds before 10:00 on 10 March 2026: time to start the
# program and cover the first note before it alarms.
export OS2_CLOCK="2026-03-10 09:59:35"
export OS2_TONE_LOG=$TMP/tones.log
: >"$OS2_TONE_LOG"

# 1: alarm at 10:00, sound and flash for 10 s (the text blinks: time for many
#    looks at the screen on a busy machine), repeat every 2 hours. Its
#    parameters hold what a shell would run; they must reach the program as typed.
# 2: associated with any task titled "...alarm probe...", one sound cycle.
# 3: given on 1 March, repeating daily, the next repeat three days ago at 08:00;
#    silent.
# 4, 5: associated with "Marker One" and "Marker Two" exactly; silent. They
#    show that a monitor pass ran after a window came or went.
python3 "$HERE/notesmaker.py" Vellun.dat <<EOF || { fail "the data file is written"; exit 1; }
{"options": {"startFlags": 1},
 "notes": [
  {"posX": 100, "posY": 400, "alarmOn": 1, "alarmDay": 10, "alarmMonth": 3, "alarmYear": 2026,
   "alarmHour": 10, "alarmMinute": 0, "repeatUnit": 2, "repeatInterval": 2, "alarmSeconds": 10,
   "launchPath": "$PROGRAM", "launchParams": "note1 \"two words\" a;b|c \$(touch\${IFS}pwned)",
   "text": "alarm"},
  {"posX": 450, "posY": 400, "assocTitle": "alarm probe", "alarmSeconds": 0, "flashOn": 0,
   "launchPath": "$PROGRAM", "launchParams": "note2"},
  {"posX": 800, "posY": 400, "alarmOn": 1, "alarmDay": 1, "alarmMonth": 3, "alarmYear": 2026,
   "alarmHour": 8, "alarmMinute": 0, "alarmDone": 1, "repeatUnit": 3, "repeatInterval": 1,
   "nextDay": 7, "nextMonth": 3, "nextYear": 2026, "nextHour": 8, "nextMinute": 0,
   "soundOn": 0, "flashOn": 0, "launchPath": "$PROGRAM", "launchParams": "note3"},
  {"posX": 100, "posY": 100, "assocTitle": "Marker One", "assocExact": 1, "soundOn": 0, "flashOn": 0,
   "launchPath": "$PROGRAM", "launchParams": "note4"},
  {"posX": 450, "posY": 100, "assocTitle": "Marker Two", "assocExact": 1, "soundOn": 0, "flashOn": 0,
   "launchPath": "$PROGRAM", "launchParams": "note5"}
 ]}
EOF

launches() { grep -c "<$1>" "$LAUNCHED" 2>/dev/null; }
launched() { [ "$(launches "$1")" -ge "${2:-1}" ]; }
tones() { cat "$OS2_TONE_LOG"; }
check() {  # NAME COMMAND...
  local name=$1
  shift
  if wait_for 20 "$@"; then pass "$name"; else fail "$name"; return 1; fi
}
note() { window "^Note $1\$"; }
hex() { printf '0x%x' "$1"; }
# Position of a window in the window manager's stacking order (bottom first).
stack_index() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk -v w="$(hex "$1")" '{for (i = 5; i <= NF; i++) if ($i == w) print i}'
}
above() { local a b; a=$(stack_index "$1") b=$(stack_index "$2"); [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]; }
XTERMS=()
start_xterm() {  # TITLE: the window, mapped
  xterm -T "$1" -geometry 60x16+${2:-600}+${3:-500} -e sleep 100000 >/dev/null 2>&1 &
  STARTED+=($!)
  XTERMS+=("$1=$!")
  wait_for 20 visible "^$1\$"
}
stop_xterm() {  # TITLE
  local e
  for e in "${XTERMS[@]}"; do [ "${e%%=*}" = "$1" ] && kill "${e##*=}"; done
  wait_for 20 sh -c "! xdotool search --name '^$1\$' >/dev/null 2>&1"
}

OS2_DISPLAY=x11 "$VELLUX" >"$TMP/vellux.out" 2>&1 &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")
wait_for 20 visible '^Velluno/2$' || need_window "" "the main panel is not shown"
wait_for 20 visible '^Note 5$' || need_window "" "the notes are not shown"
N1=$(note 1) N2=$(note 2) N3=$(note 3)

# --- A daily repeat three days late: one alarm, the repeat moved on -----------
check "a daily repeat days late alarms at once and starts its program" launched note3

# --- The alarm at its minute ---------------------------------------------------
# The colour the screen shows at a point: what the user sees, so a note under
# another window never counts as seen.
shown() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1; }
read -r x y w h < <(geometry "$N1" | tr ',x' '  ')
SPOT=($((x + w / 2)) $((y + h / 2)))
before=$(shown "${SPOT[@]}")
start_xterm Cover 50 200 || need_window "" "the covering xterm is not shown"
COVER=$(window '^Cover$')
xdotool windowactivate --sync "$COVER" >/dev/null 2>&1
covered() { above "$COVER" "$N1" && [ "$(shown "${SPOT[@]}")" != "$before" ]; }
if wait_for 20 covered && ! launched note1; then
  pass "before its minute the note lies under another window"
else
  fail "the note is covered before its minute (the alarm came first, or the xterm is not above it)"
fi
# The frame turns black and the text blinks: black on the screen where the
# note's text was, with the xterm still over it unless the note came up.
black() { [ "$(shown "${SPOT[@]}")" = "#000000" ]; }
# The alarm minute is up to 25 seconds away, and a pass every 3 seconds.
if wait_for 60 black; then pass "the note comes up and flashes"; else fail "the note comes up and flashes: no black seen"; fi
check "the flashing note is at the top of the stacking order" above "$N1" "$COVER"
check "the note's program starts after the sequence" launched note1
restored() { [ "$(shown "${SPOT[@]}")" = "$before" ]; }
check "afterwards the note shows as before ($before)" restored
# Ten seconds of two-tone cycles of 200 ms: 50 cycles, nothing else.
expected_tones() { for _ in $(seq "$1"); do printf '400 100\n300 100\n'; done; }
if [ "$(tones)" = "$(expected_tones 50)" ]; then
  pass "the tones: 50 cycles of 400 Hz and 300 Hz, 100 ms each"
else
  fail "the tones: $(sort "$OS2_TONE_LOG" | uniq -c | tr '\n' ' ')"
fi
if [ "$(grep '<note1>' "$LAUNCHED")" = 'bin <note1> <two words> <a;b|c> <$(touch${IFS}pwned)>' ]; then
  pass "the program runs in its folder with the parameters as typed"
else
  fail "the program's folder and parameters: $(grep '<note1>' "$LAUNCHED")"
fi
[ -z "$(find "$TMP" -name pwned)" ] && pass "the parameters start nothing else" || fail "a parameter ran a command"

# --- Association alarms ----------------------------------------------------------
start_xterm "The Alarm Probe window" || need_window "" "the probe xterm is not shown"
PROBE=$(window '^The Alarm Probe window$')
check "a window whose title holds the association alarms its note" launched note2
check "that note comes above the new window" above "$N2" "$PROBE"
if [ "$(tones)" = "$(expected_tones 51)" ]; then
  pass "an alarm length of 0 sounds one cycle"
else
  fail "after the association alarm: $(tail -4 "$OS2_TONE_LOG" | tr '\n' ' ')"
fi
start_xterm "Marker One" 50 50
check "an exact association alarms (a later pass)" launched note4
[ "$(launches note2)" = 1 ] && pass "a window that stays gives one alarm, not one per pass" ||
  fail "the probe alarmed $(launches note2) times while it stayed"
stop_xterm "The Alarm Probe window" || fail "the probe xterm closes"
start_xterm "Marker Two" 50 600
check "a pass runs with the probe gone" launched note5
start_xterm "The Alarm Probe window"
check "the probe window coming back alarms again" launched note2 2
[ "$(launches note3)" = 1 ] && pass "the late daily repeat alarmed once" ||
  fail "the late daily repeat alarmed $(launches note3) times"

# --- What the program stored -----------------------------------------------------
kill -TERM "$PROGRAM_PID"
check "SIGTERM ends the program" sh -c "! kill -0 $PROGRAM_PID 2>/dev/null"
python3 -c "import sys; sys.path.insert(0, '$HERE'); import notesfile; print('\n'.join(notesfile.alarm_lines('Vellun.dat')))" \
  >"$TMP/alarms.txt" 2>&1 || fail "the data file follows the layout: $(cat "$TMP/alarms.txt")"
stored_is() {  # SLOT FIELD=VALUE...
  local line f
  line=$(grep "^slot=$1 " "$TMP/alarms.txt")
  shift
  for f in "$@"; do [[ " $line " == *" $f "* ]] || return 1; done
}
check_stored() {  # NAME SLOT FIELD=VALUE...
  local name=$1
  shift
  if stored_is "$@"; then pass "$name"; else fail "$name: $(grep "^slot=$1 " "$TMP/alarms.txt")"; fi
}
check_stored "the alarm is stored as given, the 2-hour repeat scheduled from it at 12:00" 1 \
  alarmDone=1 nextDay=10 nextMonth=3 nextYear=2026 nextHour=12 nextMinute=0 visible=1
check_stored "the late daily repeat moved on by whole days to tomorrow 08:00" 3 \
  alarmDone=1 nextDay=11 nextMonth=3 nextYear=2026 nextHour=8 nextMinute=0
check_stored "an association whose window is open is stored as seen" 2 assocSeen=1 alarmOn=0 alarmDone=0
check_stored "the launch fields are kept" 1 'launch=D:\bin\mark.sh' 'params=note1_"two_words"_a;b|c_$(touch${IFS}pwned)'

[ "$FAILED" = 0 ] || exit 1
