#!/bin/bash
# Side-by-side figures of vellux and xpad (Debian's) on the same Xvfb and openbox,
# with 20 notes of 1 KiB: time from exec to all 20 notes mapped, resident memory,
# context switches while idle for 30 s; and vellux's Save of 20 notes of 64 KiB.
# Not a test: run by ./dev bench. Installs xpad with apt-get when it is missing.
#
#   vellux_xpad.sh VELLUX
set -u
VELLUX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_TOOLS="python3" E2E_PACKAGES="python3"
. "$HERE/../e2e/lib.sh"
if ! command -v xpad >/dev/null; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends xpad >/dev/null 2>&1 ||
    { $sudo apt-get update >/dev/null 2>&1 && $sudo apt-get install -y --no-install-recommends xpad >/dev/null 2>&1; }
fi
command -v xpad >/dev/null || skip "xpad cannot be installed"
start_x

now_ms() { echo $(($(date +%s%N) / 1000000)); }
mapped() { xdotool search --onlyvisible --pid "$1" --name '' 2>/dev/null | wc -l; }
# Context switches of every thread of a process (each one is a wake-up or a preemption).
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/{s += $2} END{print s}'; }
rss_kib() { awk '/^VmRSS/{print $2}' /proc/"$1"/status; }
# Runs a program until N windows of it are mapped; prints ms to mapped, RSS, idle switches.
measure() {  # NAME N COMMAND...
  local name=$1 n=$2 t0 t1 pid s0 s1
  shift 2
  t0=$(now_ms)
  "$@" >"$TMP/$name.out" 2>&1 &
  pid=$!
  STARTED+=("$pid")
  until [ "$(mapped $pid)" -ge "$n" ]; do
    [ $(($(now_ms) - t0)) -gt 60000 ] && { echo "$name: only $(mapped $pid) windows after 60 s"; return 1; }
    sleep 0.002
  done
  t1=$(now_ms)
  sleep 2  # settle before the idle count
  s0=$(switches $pid)
  sleep 30
  s1=$(switches $pid)
  printf '%-7s mapped in %5d ms   RSS %6d KiB   context switches idle 30 s: %d\n' \
    "$name" $((t1 - t0)) "$(rss_kib $pid)" $((s1 - s0))
  kill -TERM $pid
  wait $pid 2>/dev/null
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

echo "20 notes of 1 KiB each; Xvfb 1152x864 with openbox; $(nproc) cores"
# 20 notes and the main panel.
measure vellux 21 env OS2_DISPLAY=x11 "$VELLUX"
cp one-k.dat Vellun.dat
measure xpad 20 env HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/home/.config" xpad

# Save of 20 notes of 64 KiB: File, Save on the main panel until the file is replaced.
python3 "$HERE/mknotes.py" one-k.dat 20 65536 Vellun.dat "$TMP/x64"
OS2_DISPLAY=x11 "$VELLUX" >/dev/null 2>&1 &
p=$!
STARTED+=("$p")
until [ "$(mapped $p)" -ge 21 ]; do sleep 0.01; done
MAIN=$(xdotool search --onlyvisible --name '^Velluno/2$' | head -1)
for i in 1 2 3; do
  xdotool windowactivate --sync "$MAIN"
  xdotool mousemove --window "$MAIN" 22 36 click 1
  sleep 0.5  # the menu open
  ino=$(stat -c %i Vellun.dat)
  t0=$(date +%s%N)
  xdotool key s
  while [ "$(stat -c %i Vellun.dat 2>/dev/null)" = "$ino" ]; do :; done
  t1=$(date +%s%N)
  printf 'vellux  Save of 20 x 64 KiB (%d bytes), key to file replaced: %d.%03d ms\n' \
    "$(stat -c %s Vellun.dat)" $(((t1 - t0) / 1000000)) $(((t1 - t0) / 1000 % 1000))
done

# A key typed into a note holding 64 KiB, from XTest to the pixels of the note's
# first text line changing (bench/keyprobe.py; xdotool's own start is counted).
N1=$(xdotool search --onlyvisible --name '^Note 1$' | head -1)
xdotool windowactivate --sync "$N1"
# A click puts the caret into the text: a note read from the file and activated
# through the window manager does not give its editor the focus by itself.
xdotool mousemove --window "$N1" 60 40 click 1
xdotool key ctrl+Home
python3 "$HERE/keyprobe.py" "$N1" 0 16 200 40 10 >"$TMP/keys.txt" &&
  sort -n "$TMP/keys.txt" | awk '{a[NR]=$1} END{printf "vellux  key to screen in a 64 KiB note (10 keys): median %s ms, max %s ms\n", a[int((NR+1)/2)], a[NR]}'
kill -TERM $p
wait $p 2>/dev/null
