#!/usr/bin/env bash
# The game against the stand-in backend program instead of the one inside it: a new player wins
# the first level, and a second start on the same data folder and seed comes back to the map
# with the same coins. The cloud save lands in the backend's database as one document that the
# player's device owns, and a second backend on the taken port refuses to start.
# tests/play/server.sh PROGRAM   (the driver and the backend are found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: server.sh PROGRAM}")
bin=$(dirname "$program")
drive="$bin/simmerak-drive"
backend="$bin/simmerak-backend"
config="$(dirname "$(realpath "$0")")/../../content/config/framework/gameHostClient.json"
for tool in "$drive" "$backend"; do
  [ -x "$tool" ] || { echo "server.sh: no $(basename "$tool") beside $program"; exit 1; }
done

work=$(mktemp -d)
backend_pid=""
trap '[ -z "$backend_pid" ] || kill "$backend_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "server.sh: $*"
  grep -v "^ok$" "$work/out" 2>/dev/null | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" 2>/dev/null | head -20
  cat "$work/backend.err" 2>/dev/null | tail -5
  exit 1
}

# state KEY: the value of KEY in the last `state` answer.
state() { grep '^{"state"' "$work/out" | tail -1 | sed -n "s/.*\"$1\":\\(\"[^\"]*\"\\|[^,}]*\\).*/\\1/p" | tr -d '"'; }

# The backend says its port on its first line; reading the pipe waits for it.
mkfifo "$work/listening"
"$backend" --config "$config" --database "$work/backend.db" --port 0 \
  >"$work/listening" 2>"$work/backend.err" &
backend_pid=$!
exec 3<"$work/listening"
read -r -t 30 line <&3 || fail "the backend did not start"
port=${line##*:}
url="http://127.0.0.1:$port"

"$backend" --config "$config" --database "$work/other.db" --port "$port" \
  >"$work/second.out" 2>&1 && fail "a second backend started on the taken port $port"
grep -q "cannot listen" "$work/second.out" || fail "the second backend said: $(cat "$work/second.out")"

# play SCRIPT-FILE: one run of the game against the backend.
play() {
  "$drive" --data-dir "$work/data" --size 1280x720 --seed 3 --server "$url" \
    <"$1" >"$work/out" 2>"$work/err" || fail "the run of $1 failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of $1 failed"
}

# The backend's documents: "documents written-and-owned", e.g. "1 1".
documents() {
  python3 - "$work/backend.db" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "select owner_device, last_save from datapoints").fetchall()
print(len(rows), sum(1 for owner, saved in rows if owner and saved > 0))
PY
}

cat >"$work/first" <<SCRIPT
until ConsentAccept
tap ConsentAccept
until LevelHud/Pause 30
until TutorialOverlay/Fade 30
tap TutorialOverlay/Fade
wait 5
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Continue 30
wait 1
tap LevelSuccess/Frame/Body/WithAd/Continue
until NextLevelButton 30
wait 3
state
quit
SCRIPT
play "$work/first"
[ "$(documents)" = "1 1" ] || fail "the first run left documents (all, written and owned): $(documents)"
coins=$(state coins)
[ "$(state state)" = CityState ] && [ "$coins" -gt 0 ] || fail "the won level did not bring the map with coins"

cat >"$work/second" <<SCRIPT
until NextLevelButton 30
wait 1
state
quit
SCRIPT
play "$work/second"
[ "$(state coins)" = "$coins" ] || fail "the restart shows $(state coins) coins, not $coins"
# The second run went back to its own document with a token of its own device.
[ "$(documents)" = "1 1" ] || fail "the second run left documents (all, written and owned): $(documents)"
echo "server.sh: two runs against simmerak-backend kept $coins coins in one document of their device"
