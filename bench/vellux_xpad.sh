#!/bin/bash
# Side-by-side figures of vellux and xpad (Debian's) on the same Xvfb and openbox,
# with 20 notes of 1 KiB: time from exec to all 20 notes mapped, resident memory,
# context switches while idle for 30 s (RUNS times each, 3 unless set), beside
# the floor of a bare Xlib program mapping as many plain windows; then
# vellux alone with 20 notes of 64 KiB: a key typed into a note until its pixels
# change, and Save until the data file is replaced.
# Not a test: run by ./dev bench with the optimised build. Installs xpad with
# apt-get when it is missing.
#
#   vellux_xpad.sh VELLUX
#
# The probes (bench/xprobe.py) drive the X server from one process through XTest,
# so no process start lands inside a measured time. vellux runs with OS2_TIMING=1
# for the key and Save figures and reports its own times too: key arrival to the
# pixels drawn by the server, and key to done with the disk flush apart.
set -u
VELLUX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
RUNS=${RUNS:-3}
HERE=$(cd "$(dirname "$0")" && pwd)
PROBE="$HERE/xprobe.py"
E2E_TOOLS="python3" E2E_PACKAGES="python3 libxtst6"
. "$HERE/../e2e/lib.sh"
if ! command -v xpad >/dev/null; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends xpad >/dev/null 2>&1 ||
    { $sudo apt-get update >/dev/null 2>&1 && $sudo apt-get install -y --no-install-recommends xpad >/dev/null 2>&1; }
fi
command -v xpad >/dev/null || skip "xpad cannot be installed"
start_x

# Context switches of every thread of a process: "voluntary" ones are wake-ups
# (a thread waited and was woken), the others preemptions by a busy machine.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/{v += $2} /^nonvoluntary_ctxt_switches/{n += $2} END{print v, n}'; }
rss_kib() { awk '/^VmRSS/{print $2}' /proc/"$1"/status; }
median() { sort -n | awk '{a[NR]=$1} END{printf "%s", a[int((NR+1)/2)]}'; }
# Starts a program and waits for N of its windows; prints ms to mapped, RSS, idle switches.
measure() {  # NAME N COMMAND...
  local name=$1 n=$2 pid ms cpu v0 n0 v1 n1
  shift 2
  read -r pid ms cpu < <(python3 "$PROBE" mapped "$n" "$TMP/$name.out" "$@") ||
    { echo "$name: not all $n windows mapped"; return 1; }
  [ -n "$pid" ] || { echo "$name: not all $n windows mapped"; return 1; }
  STARTED+=("$pid")
  sleep 2  # settle before the idle count
  read -r v0 n0 < <(switches "$pid")
  sleep 30
  read -r v1 n1 < <(switches "$pid")
  printf '%-7s mapped in %7.1f ms (CPU %6.1f ms)   RSS %6d KiB   idle 30 s: %d wake-ups, %d preemptions\n' \
    "$name" "$ms" "$cpu" "$(rss_kib "$pid")" $((v1 - v0)) $((n1 - n0))
  [ -n "${SMAPS:-}" ] && cp /proc/"$pid"/smaps "$SMAPS.$name"
  kill -TERM "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}

# A data file the program wrote itself gives the options record.
mkdir -p "$TMP/v" "$TMP/home/.config"
cd "$TMP/v" || exit 1
OS2_DISPLAY=x11 "$VELLUX" >/dev/null 2>&1 &
p=$!
wait_for 20 visible '^Velluno/2$' || { echo "vellux does not start"; exit 1; }
kill -TERM $p
wait $p
python3 "$HERE/mknotes.py" Vellun.dat 20 1024 Vellun.dat "$TMP/home/.config/xpad"
cp Vellun.dat one-k.dat

# The floor: what 21 bare windows of a note's size take to come up on this X
# server and window manager, with no toolkit at all.
FLOOR="$TMP/mapfloor"
cc -O2 -o "$FLOOR" "$HERE/mapfloor.c" -lX11 2>"$TMP/cc.log" || { cat "$TMP/cc.log"; FLOOR=""; }

echo "20 notes of 1 KiB each; Xvfb 1152x864 with openbox; $(nproc) cores; load:$(uptime | sed 's/.*load average//')"
for run in $(seq "$RUNS"); do
  cp one-k.dat Vellun.dat
  # 20 notes and the main panel.
  measure vellux 21 env OS2_DISPLAY=x11 "$VELLUX"
  measure xpad 20 env HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/home/.config" xpad
  [ -n "$FLOOR" ] && measure floor 21 "$FLOOR" 21
done

# 20 notes of 64 KiB, with the program's own timing on.
python3 "$HERE/mknotes.py" one-k.dat 20 65536 Vellun.dat "$TMP/x64"
read -r p _ < <(python3 "$PROBE" mapped 21 "$TMP/timing.log" env OS2_DISPLAY=x11 OS2_TIMING=1 "$VELLUX")
[ -n "$p" ] || { echo "vellux with 64 KiB notes does not start"; exit 1; }
STARTED+=("$p")

# A key typed into a note holding 64 KiB, until the pixels of its first text line change.
N1=$(xdotool search --onlyvisible --name '^Note 1$' | head -1)
xdotool windowactivate --sync "$N1"
# A click puts the caret into the text: a note read from the file and activated
# through the window manager does not give its editor the focus by itself.
xdotool mousemove --window "$N1" 60 40 click 1
xdotool key ctrl+Home
sleep 0.5
: >"$TMP/timing.log"
python3 "$PROBE" keys "$N1" 0 16 200 40 20 >"$TMP/keys.txt" || echo "the key probe failed"
sleep 0.5
printf 'vellux  key to changed pixels in a 64 KiB note (20 keys, XTest and XGetImage): median %s ms, max %s ms\n' \
  "$(median <"$TMP/keys.txt")" "$(sort -n "$TMP/keys.txt" | tail -1)"
grep -ao 'key to screen [0-9.]*' "$TMP/timing.log" | awk '{print $4}' >"$TMP/screen.txt"
printf 'vellux  its own time, key arrival to pixels drawn (%d keys): median %s ms, max %s ms\n' \
  "$(wc -l <"$TMP/screen.txt")" "$(median <"$TMP/screen.txt")" "$(sort -n "$TMP/screen.txt" | tail -1)"

# Save of 20 notes of 64 KiB: File, Save on the main panel until the file is replaced.
MAIN=$(xdotool search --onlyvisible --name '^Velluno/2$' | head -1)
for i in 1 2 3; do
  xdotool windowactivate --sync "$MAIN"
  xdotool mousemove --window "$MAIN" 22 36 click 1
  sleep 0.5  # the menu open
  : >"$TMP/timing.log"
  ms=$(python3 "$PROBE" replaced Vellun.dat s) || { echo "Save did not replace the file"; break; }
  sleep 0.5
  own=$(grep -ao 'handled in [0-9.]* ms (disk flush [0-9.]* ms)' "$TMP/timing.log" | tail -1)
  printf 'vellux  Save of 20 x 64 KiB (%d bytes): key to file replaced %s ms; its own time: %s\n' \
    "$(stat -c %s Vellun.dat)" "$ms" "${own:-not logged}"
done
kill -TERM "$p"
while kill -0 "$p" 2>/dev/null; do sleep 0.05; done
echo "load after:$(uptime | sed 's/.*load average//')"
