#!/usr/bin/env bash
# A new player's first start in a real window: the game runs under a virtual X server, xdotool
# clicks "Accept" on the consent dialog where the dialog is drawn, the first level opens, a
# picture of the screen is taken, and a termination request closes the game cleanly.
# tests/play/window.sh PROGRAM   (skipped, exit 77, where Xvfb, xdotool or ImageMagick is missing)
set -euo pipefail
program=$(realpath "${1:?usage: window.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "window.sh: skipped: $tool is not installed"; exit 77; }
done
size=1280x720

work=$(mktemp -d)
game_pid="" server_pid=""
trap '[ -z "$game_pid" ] || kill -9 "$game_pid" 2>/dev/null || true
      [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
      rm -rf "$work"' EXIT

fail() {
  echo "window.sh: $*"
  tail -20 "$work/err"
  # What the X server said, for a failure seen only under load.
  echo "--- X server (display ${DISPLAY:-none})"; tail -20 "$work/xvfb.log" 2>/dev/null || true
  exit 1
}

# The dialog's button, found by the driver at the same screen size: "PATH X Y W H ...".
center=$(printf '%s\n' "until ConsentAccept" "tree" "quit" |
  "$drive" --data-dir "$work/probe" --size "$size" 2>/dev/null | awk '$1 ~ /ConsentAccept$/ {
    printf "%d %d", $2 + $4 / 2, $3 + $5 / 2; exit }')
[ -n "$center" ] || fail "the driver found no consent button"

# A display of our own, numbered by the server. By default an X server starts over whenever its
# last client leaves, dropping any connection then being made: xdotool's short connections below
# would race the game's own, and under load the game finds no display.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the X server did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export ALSOFT_DRIVERS=null
# The display's own libraries (D-Bus, the GL driver they load) keep a few blocks to the end; the
# unit tests check our code for leaks, so a sanitized build here checks for everything else.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

started=$(date +%s.%N)
"$program" --data-dir "$work/data" --size "$size" --verbose >"$work/out" 2>"$work/err" &
game_pid=$!

# waitlog PATTERN SECONDS: until the game's log shows PATTERN.
waitlog() {
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$work/out" "$work/err" 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the game's log never showed \"$1\""
}

window=""
for _ in $(seq 600); do
  window=$(xdotool search --pid "$game_pid" --onlyvisible 2>/dev/null | head -1) && [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
  sleep 0.1
done
[ -n "$window" ] || fail "the game opened no window"
ready=$(date +%s.%N)
# The dialog comes once the game has started; a click where its button will be is harmless before.
read -r x y <<<"$center"
for _ in $(seq 60); do
  grep -qs '"decided":"true"' "$work/data/consent.json" && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
  # The desktop library may make its window again as the renderer starts: a click on the one
  # found first then fails, and the game's window is looked up anew.
  xdotool mousemove --window "$window" "$x" "$y" click 1 2>/dev/null ||
    window=$(xdotool search --pid "$game_pid" --onlyvisible 2>/dev/null | head -1) || true
  sleep 2
done
# The first level loads behind the dialog whether or not it is answered: only the answer
# proves that the click landed.
grep -qs '"accepted":"true"' "$work/data/consent.json" ||
  fail "the click at $x,$y did not accept the consent: $(cat "$work/data/consent.json" 2>&1)"
waitlog "scene scenes/Restaurant_" 60
# The level fades in over the frames after its scene loads, and a busy machine draws them later:
# the screen is looked at until it shows the level, a minute at most.
colours=0
for _ in $(seq 60); do
  import -window root "$work/window.png"
  colours=$(convert "$work/window.png" -format '%k' info:)
  [ "$colours" -gt 50 ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
  sleep 1
done
[ -n "${SHOTS:-}" ] && cp "$work/window.png" "$SHOTS/window.png"
[ "$colours" -gt 50 ] || fail "the screen shows $colours colours: nothing was drawn"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status on a termination request"
grep -a "ERROR\|runtime error\|AddressSanitizer" "$work/err" && fail "the game logged errors"
awk -v a="$started" -v b="$ready" 'BEGIN { printf "window.sh: a real window took a click through the consent to the first level; the window came up %.1f s after the start\n", b - a }'
