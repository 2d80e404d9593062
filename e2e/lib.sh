# Shared by the end-to-end scripts: tools, an X server with a window manager,
# checks and waits. Every wait is for an event, bounded by a timeout.
set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset OS2_DISPLAY OS2_CLOCK OS2_CLOCK_MODE OS2_SLEEP_SCALE OS2_TRACE OS2_TONE_LOG

skip() { echo "SKIP: $*"; exit 77; }

# A script that needs more tools names them, and their packages, before sourcing this.
TOOLS="Xvfb openbox xdotool xprop xwininfo wmctrl import convert ${E2E_TOOLS:-}"
PACKAGES="xvfb openbox xdotool x11-utils wmctrl imagemagick ${E2E_PACKAGES:-}"
missing() { for t in $TOOLS; do command -v "$t" >/dev/null || return 0; done; return 1; }
if missing; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "installing the X test tools"
    # shellcheck disable=SC2086 # one word per package
    { apt-get install -y --no-install-recommends $PACKAGES ||
      { apt-get update && apt-get install -y --no-install-recommends $PACKAGES; }
    } >/dev/null 2>&1
  fi
  missing && skip "missing tools and cannot install them ($TOOLS)"
fi

# A --sync wait for an event that never comes must fail a check, not hang the run.
XDOTOOL=$(command -v xdotool)
xdotool() { timeout 15 "$XDOTOOL" "$@"; }

TMP=$(mktemp -d)
STARTED=()
FAILED=0
cleanup() {
  for p in "${STARTED[@]}"; do kill "$p" 2>/dev/null; done
  if [ "$FAILED" = 0 ]; then rm -rf "$TMP"; else echo "# logs kept in $TMP"; fi
}
trap cleanup EXIT

pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; FAILED=1; }

# Polls a condition every 50 ms until it holds or the time (seconds) runs out.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.05
  done
}
logged() { grep -qF -- "$1" "$LOG"; }
wait_log() { wait_for 10 logged "$1"; }
count() { grep -cF -- "$1" "$LOG"; }
more_than() { [ "$(count "$1")" -gt "$2" ]; }
check_log() { if wait_log "$2"; then pass "$1"; else fail "$1 (no \"$2\" in the log)"; fi; }

start_x() {  # [nowm]
  rm -f "$TMP/displayno"
  Xvfb -displayfd 3 -screen 0 1152x864x24 -br -nolisten tcp 3>"$TMP/displayno" >"$TMP/xvfb.log" 2>&1 &
  XVFB=$!
  STARTED+=("$XVFB")
  wait_for 20 test -s "$TMP/displayno" || skip "Xvfb does not start: $(tail -3 "$TMP/xvfb.log")"
  export DISPLAY=":$(head -1 "$TMP/displayno")"
  [ "${1:-}" = nowm ] && return
  openbox --sm-disable >"$TMP/openbox.log" 2>&1 &
  STARTED+=($!)
  wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    skip "openbox does not start"
  # The check window is there before openbox reads its events: a window mapped
  # in that time can stay unmanaged and unmapped. A request that only its event
  # loop answers (showing the desktop, and back) proves the loop runs.
  wait_for 20 sh -c 'wmctrl -k on; xprop -root _NET_SHOWING_DESKTOP | grep -q "= 1"' &&
    wait_for 20 sh -c 'wmctrl -k off; xprop -root _NET_SHOWING_DESKTOP | grep -q "= 0"' ||
    skip "openbox does not answer requests"
}

# Starts a program that logs to its first argument; sets PROGRAM_PID and LOG.
start_program() {  # NAME PROGRAM
  LOG=$TMP/$1.log
  : >"$LOG"
  OS2_DISPLAY=x11 "$2" "$LOG" 2>"$TMP/$1.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
window() { xdotool search --name "$1" 2>/dev/null | head -1; }
active_is() { [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$1")" ]; }
# Ends the run when a window every later step needs is missing (xwininfo and
# xdotool would wait for a click without an id), with the program's errors.
need_window() {
  [ -n "$1" ] && return
  fail "$2"
  [ -n "${LOG:-}" ] && cat "${LOG%.log}.err" >&2
  exit 1
}
# "x,y wxh" of a window, in root coordinates.
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x","y" "w"x"h}'; }
state_is() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2"; }
# The colour of one pixel of a window ("#RRGGBB").
pixel() { import -window "$1" "$TMP/pixel.png" 2>/dev/null && convert "$TMP/pixel.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
