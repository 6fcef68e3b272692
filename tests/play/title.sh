#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, presses the button in the middle of the first
# screen with xdotool and checks that the game answered: the button looks pressed while held.
# Also checks that a second game on the same data folder is refused, and that the game quits
# cleanly when asked.
# tests/play/title.sh PROGRAM
set -euo pipefail
program=$(realpath "${1:?usage: title.sh PROGRAM}")
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "title.sh: $tool is missing (scripts/install-packages installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "title.sh: $*"
  echo "--- game log"; cat "$work/game.log" || true
  exit 1
}

# Waits up to $2 seconds for the game's log to hold the line $1.
wait_for_log() {
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q "$1" "$work/game.log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" within $2 s"
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export ALSOFT_DRIVERS=null
# The display's own libraries (D-Bus, the GL driver they load) keep a few blocks to the end; the
# unit tests check our code for leaks, so a sanitized build here checks for everything else.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

width=1024
height=768
"$program" --verbose --data-dir "$work/data" --size ${width}x${height} >"$work/game.log" 2>&1 &
game_pid=$!
wait_for_log "scene CoreInitScene loaded" 60

# A second game on the same folder is refused with a message.
if "$program" --data-dir "$work/data" --size 640x480 >"$work/second.log" 2>&1; then
  fail "a second game on the same data folder started"
fi
grep -qi "already" "$work/second.log" || fail "the second game said: $(cat "$work/second.log")"

window=$(xdotool search --sync --onlyvisible --name "Ember Banquet" | head -n1)
[ -n "$window" ] || fail "no window"
# A first run asks for consent above everything; its "Decline" button sits 180 reference pixels
# left of the middle and 224 below it (the canvas scales 1080 lines to the window's height). It
# stands over the first level, whose kitchen loads last: on a busy machine that takes a while.
wait_for_log "scene scenes/Restaurant_sf_r1_pancakes_cafe loaded" 60
sleep 3
import -window "$window" "$work/before.png"
x=$((width / 2 - 180 * height / 1080))
y=$((height / 2 + 224 * height / 1080))
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
sleep 0.5
import -window "$window" "$work/after.png"
xdotool mouseup 1
cmp -s "$work/before.png" "$work/after.png" && fail "the button does not look pressed while held"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after a quit"
echo "title.sh: 1 passed, 0 failed"
