#!/usr/bin/env bash
# A new player wins the first level; the won level, its coins and the stage reached are still
# there when the game is started again.
# tests/play/restart.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: restart.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "restart.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "restart.sh: $*"
  grep -v "^ok$" "$work/out" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

# state KEY: the value of KEY in the last `state` answer.
state() { grep '^{"state"' "$work/out" | tail -1 | sed -n "s/.*\"$1\":\\(\"[^\"]*\"\\|[^,}]*\\).*/\\1/p" | tr -d '"'; }

"$drive" --data-dir "$work/data" --size 1280x720 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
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
  fail "the first run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the first run failed"
coins=$(state coins)
[ "$(state state)" = CityState ] && [ "$coins" -gt 0 ] || fail "the won level did not bring the map with coins"

"$drive" --data-dir "$work/data" --size 1280x720 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
until NextLevelButton 30
wait 1
state
autoplay 0
until LevelSelect/Frame/Body/Stage/Number 30
wait 1
expect LevelSelect/Frame/Body/Stage/Number Level 2-1
quit
SCRIPT
  fail "the second run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the second run failed"
[ "$(state coins)" = "$coins" ] || fail "the restart shows $(state coins) coins, not $coins"
echo "restart.sh: a restart kept the won level and its $coins coins"
