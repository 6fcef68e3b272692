#!/usr/bin/env bash
# Starts the game in a real window under Xvfb and presses "Decline" on the first run's consent
# dialog with xdotool, where the driver finds the button at the same window size: the press must
# be answered, the choice kept as declined in the data folder and the first level opened behind
# it. Also checks that a second game on the same data folder is refused, and that the game quits
# cleanly when asked.
# tests/play/title.sh PROGRAM
set -euo pipefail
program=$(realpath "${1:?usage: title.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "title.sh: no simmerak-drive beside $program"; exit 1; }
for tool in Xvfb xdotool; do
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
  echo "--- X server (display ${DISPLAY:-none})"; tail -20 "$work/xvfb.log" 2>/dev/null || true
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
# -noreset: the server would otherwise start over as each short xdotool connection leaves, and drop
# the game's connection if it is being made at that moment.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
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
# The button's rectangle, as the driver lays out the same first run at the same size:
# "PATH X Y W H ...", in window pixels from the top left.
read -r x y < <(printf '%s\n' "until ConsentDecline" "tree" "quit" |
  "$drive" --data-dir "$work/probe" --size ${width}x${height} 2>/dev/null | awk '$1 ~ /ConsentDecline$/ {
    printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2; exit }') || true
[ -n "${x:-}" ] || fail "the driver found no Decline button"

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
[ ! -e "$work/data/consent.json" ] || fail "a new player's consent was decided before the dialog"
# The dialog stands over the first level, whose kitchen loads last: on a busy machine that takes
# a while. A click before the dialog shows is harmless; only a press of "Decline" answers it so.
wait_for_log "scene scenes/Restaurant_sf_r1_pancakes_cafe loaded" 240
for _ in $(seq 30); do
  grep -qs '"decided":"true"' "$work/data/consent.json" && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the dialog was answered"
  xdotool mousemove --window "$window" "$x" "$y" click 1 2>/dev/null ||
    window=$(xdotool search --onlyvisible --name "Ember Banquet" 2>/dev/null | head -n1) || true
  sleep 2
done
grep -qs '"decided":"true"' "$work/data/consent.json" || fail "the press at $x,$y was not answered"
grep -q '"accepted":"false"' "$work/data/consent.json" ||
  fail "the press at $x,$y did not decline: $(cat "$work/data/consent.json")"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after a quit"
echo "title.sh: 1 passed, 0 failed"
