#!/usr/bin/env bash
# Drives a new player to a won first level and on: the kitchen bot plays level 1, the result
# popup shows what the level paid, continue brings back the map while the coins fly in and the
# counter counts up to them, the café's level select offers the next stage, and play opens it.
# Pictures of each window at 4:3 and 16:9 go to $SHOTS when it is set.
# tests/play/level-win.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: level-win.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "level-win.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "level-win.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

# run NAME SIZE: the script below, answers into $work/out.
run() {
  "$drive" --data-dir "$work/data-$1" --size "$2" --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT ||
until ConsentAccept
tap ConsentAccept
until LevelHud/Pause 30
until TutorialOverlay/Fade 30
tap TutorialOverlay/Fade
wait 5
autoplay 1
until LevelSuccess/Frame/Body/Title 30
wait 1
expect LevelSuccess/Frame/Body/Title Level complete!
shot $shots/win-$1.png
tree
tap LevelSuccess/Frame/Body/WithAd/Continue
until NextLevelButton 30
wait 1
shot $shots/coins-$1.png
wait 5
tree
autoplay 0
until LevelSelect/Frame/Body/Stage/Play 30
wait 1
expect LevelSelect/Frame/Body/Stage/Number Level 2-1
shot $shots/select-$1.png
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 5
shot $shots/level2-$1.png
quit
SCRIPT
    fail "the $1 run failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the $1 run failed"
  # What the popup showed has reached the coin counter, one share per arriving icon.
  value() { grep -m1 "$1 " "$work/out" | sed 's/.*"\(.*\)"$/\1/' | tr -d '+'; }
  local paid=$(( $(value LevelSuccess/Frame/Body/Coins/Content/Value) + \
                 $(value LevelSuccess/Frame/Body/Combo/Content/Value) ))
  local shown=$(value UICityHUD/TopBar/SoftCurrencyIndicator/Value)
  [ "$paid" -gt 0 ] && [ "$shown" -eq "$paid" ] ||
    fail "the $1 run paid $paid coins but the counter shows $shown"
}

run 4x3 1024x768
run 16x9 1920x1080
echo "level-win.sh: the bot won level 1, its coins reached the counter and level 2 opened"
