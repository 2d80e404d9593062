# Steps shared by the end-to-end scripts of the notes program's dialogs: start
# the program, find its windows, click a dialog's control by its place in the
# template, save through the main panel and read one stored field back with
# notesfile.py. Sourced after lib.sh; every wait is for an event.

DATA=$TMP/data
mkdir -p "$DATA"
cd "$DATA" || exit 1
RUNS=0
# A loaded machine can take many seconds for a step; the waits end at the event.
LIMIT=30
start_vellux() {  # [ARG...]
  RUNS=$((RUNS + 1))
  OS2_DISPLAY=x11 "$VELLUX" "$@" >"$TMP/vellux$RUNS.out" 2>&1 &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  wait_for 30 visible '^Velluno/2$' || need_window "" "the main panel is not shown"
  MAIN=$(window '^Velluno/2$')
}
gone() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
note() { window "^$1\$"; }
activate() { xdotool windowactivate --sync "$1" 2>/dev/null; wait_for $LIMIT active_is "$1"; }
hidden() { ! visible "$1"; }
geometry_is_not() { [ "$(geometry "$1")" != "$2" ]; }
SHOTS=0
check() {  # NAME COMMAND...
  local name=$1
  shift
  if wait_for $LIMIT "$@"; then
    pass "$name"
  else
    SHOTS=$((SHOTS + 1))
    fail "$name (the screen in $TMP/fail$SHOTS.png)"
    import -window root "$TMP/fail$SHOTS.png" 2>/dev/null
  fi
}
# Waits for a dialog (a title pattern), its activation and, unless told
# "anywhere", its place in the middle of the screen, where it moves itself on
# opening (a click before that could land beside it); sets DLG.
centred() {
  local x y w h
  read -r x y w h < <(geometry "$1" 2>/dev/null | tr ',x' '  ')
  [ $(((1152 - w) / 2 - x)) -ge -1 ] && [ $(((1152 - w) / 2 - x)) -le 1 ] &&
    [ $(((864 - h) / 2 - y)) -ge -1 ] && [ $(((864 - h) / 2 - y)) -le 1 ]
}
dialog_up() {  # PATTERN [anywhere]
  DLG=
  wait_for $LIMIT visible "$1" || return 1
  DLG=$(window "$1")
  wait_for $LIMIT active_is "$DLG" || return 1
  [ "${2:-}" = anywhere ] || wait_for $LIMIT centred "$DLG"
}
toplevels() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l; }
more_toplevels() { [ "$(toplevels)" -gt "$1" ]; }

# Clicks the middle of a control: the dialog's window, its width in dialog units,
# and the control's x y cx cy from the template (origin bottom left of the
# client). A dialog unit is 7/4 pixels across and 2 pixels up; the dialog border
# is what the window is wider than its client.
du_click() {  # WIN DIALOG_CX X Y CX CY
  local win=$1 dcx=$2 x=$3 y=$4 cx=$5 cy=$6 w h b
  read -r _ _ w h < <(geometry "$win" | tr ',x' '  ')
  b=$(((w - dcx * 7 / 4) / 2))
  xdotool mousemove --window "$win" $((b + (2 * x + cx) * 7 / 8)) $((h - b - (2 * y + cy))) click 1
}
# Replaces the text of the entry field that has the focus.
retype() { xdotool key --delay 20 End shift+Home BackSpace && xdotool type --delay 20 -- "$1"; }

stamp() { stat -c %Y.%s.%i Vellun.dat 2>/dev/null; }
changed_from() { [ -s Vellun.dat ] && [ "$(stamp)" != "$1" ]; }
# File, Save on the main panel, and the file rewritten.
save_from_panel() {
  local before n
  before=$(stamp) n=$(toplevels)
  activate "$MAIN" && xdotool mousemove --window "$MAIN" 22 36 click 1 &&
    wait_for $LIMIT more_toplevels "$n" && xdotool key s && wait_for $LIMIT changed_from "$before"
}
saved() { save_from_panel || fail "File, Save rewrites the data file"; }
# Compares stored fields: SLOT followed by NAME=VALUE pairs.
stored_as() {  # WHAT SLOT NAME=VALUE...
  local what=$1 slot=$2 got bad
  shift 2
  got=$(python3 "$HERE/notesfile.py" --field Vellun.dat "$slot" "${@%%=*}" 2>&1)
  bad=$(diff <(printf '%s\n' "$@") <(printf '%s\n' "$got") | sed -n 's/^> / /p' | tr -d '\n')
  if [ -z "$bad" ]; then pass "$what"; else fail "$what:$bad"; fi
}
