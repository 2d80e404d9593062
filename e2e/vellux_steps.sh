# Steps shared by the end-to-end scripts of the notes program's dialogs: start
# the program, find its windows, click a dialog's control by its place in the
# template, save through the main panel and read one stored field back with
# notesfile.py. Sourced after lib.sh; every wait is for an event.

DATA=$TMP/data
mkdir -p "$DATA"
cd "$DATA" || exit 1
RUNS=0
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
activate() { xdotool windowactivate --sync "$1" 2>/dev/null; wait_for 10 active_is "$1"; }
hidden() { ! visible "$1"; }
geometry_is_not() { [ "$(geometry "$1")" != "$2" ]; }
check() {  # NAME COMMAND...
  local name=$1
  shift
  if wait_for 10 "$@"; then pass "$name"; else fail "$name"; fi
}
# Waits for a dialog (a title pattern) and its activation; sets DLG.
dialog_up() {
  DLG=
  wait_for 15 visible "$1" || return 1
  DLG=$(window "$1")
  wait_for 10 active_is "$DLG"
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
    wait_for 10 more_toplevels "$n" && xdotool key s && wait_for 10 changed_from "$before"
}
stored_field() { python3 "$HERE/notesfile.py" --field Vellun.dat "$1" "$2" 2>&1; }
# Saves, then compares stored fields: SLOT followed by NAME=VALUE pairs.
stored_as() {  # WHAT SLOT NAME=VALUE...
  local what=$1 slot=$2 pair got bad=
  shift 2
  for pair in "$@"; do
    got=$(stored_field "$slot" "${pair%%=*}")
    [ "$got" = "${pair#*=}" ] || bad+=" ${pair%%=*}=$got (not ${pair#*=})"
  done
  if [ -z "$bad" ]; then pass "$what"; else fail "$what:$bad"; fi
}
