#!/usr/bin/env bash
# Plays the grill party festival: after the first café level the city HUD shows the festival's
# entry; it opens the festival's first presentation, then its road of levels with the greeting
# over it; the bot wins the first festival level (keeping the grill fed), the festival's result
# popup goes back to the map, where the road opens again with the second level chosen, and the
# back key closes it. A second run on the same data starts the second level: the win was kept.
# Pictures of each window at 16:9 and 4:3 go to $SHOTS when it is set.
# tests/play/festival.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: festival.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "festival.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "festival.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  exit 1
}

"$drive" --data-dir "$work/data" --size 1280x720 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT ||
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
until FFIndicatorButton 30
wait 4
shot $shots/festival-hud-16x9.png
tap FFIndicatorButton
until UIFoodFestivalPlayPanel/Frame/Body/Play 10
wait 1
state
shot $shots/festival-play-16x9.png
tap UIFoodFestivalPlayPanel/Frame/Body/Play
until UIFoodFestivalWelcomePanel/Frame/Body/Ok 20
wait 1
state
shot $shots/festival-welcome-16x9.png
tap UIFoodFestivalWelcomePanel/Frame/Body/Ok
wait 1
shot $shots/festival-road-16x9.png
tap UIFoodFestivalPanel/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
state
shot $shots/festival-kitchen-16x9.png
autoplay 1
until UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue 30
wait 1
shot $shots/festival-won-16x9.png
key Escape
wait 2
state
tap UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue
until UIFoodFestivalPanel/Frame/Body/Stage/Play 30
wait 1
state
key Escape
wait 1
state
quit
SCRIPT
  fail "the first run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the first run failed"

mapfile -t states < <(grep '^{' "$work/out")
[ "${#states[@]}" -eq 6 ] || fail "expected 6 state lines, got ${#states[@]}"
has() { [[ "${states[$1]}" == *"$2"* ]] || fail "state $(($1 + 1)) lacks $2: ${states[$1]}"; }
lacks() { [[ "${states[$1]}" != *"$2"* ]] || fail "state $(($1 + 1)) still has $2: ${states[$1]}"; }
has 0 '"UIFoodFestivalPlayPanel"'
has 1 '"UIFoodFestivalPanel"'
has 1 '"UIFoodFestivalWelcomePanel"'
has 2 '"restaurant":"ff.grill_party","level":1'
has 3 '"UIFoodFestivalLevelSuccessPanel"'    # the back key does not leave the result
has 4 '"state":"CityState"'
has 4 '"UIFoodFestivalPanel"'                # back on the map, the road opens again
lacks 5 '"UIFoodFestivalPanel"'              # and the back key closes it

"$drive" --data-dir "$work/data" --size 1024x768 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT ||
until NextLevelButton 30
wait 4
key Escape
wait 1
shot $shots/festival-hud-4x3.png
tap FFIndicatorButton
until UIFoodFestivalPlayPanel/Frame/Body/Play 10
wait 1
shot $shots/festival-play-4x3.png
tap UIFoodFestivalPlayPanel/Frame/Body/Play
until UIFoodFestivalPanel/Frame/Body/Stage/Play 20
wait 1
state
shot $shots/festival-road-4x3.png
tap UIFoodFestivalPanel/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
state
shot $shots/festival-kitchen-4x3.png
quit
SCRIPT
  fail "the second run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the second run failed"
mapfile -t states < <(grep '^{' "$work/out")
[ "${#states[@]}" -eq 2 ] || fail "expected 2 state lines in the second run, got ${#states[@]}"
lacks 0 '"UIFoodFestivalWelcomePanel"'       # greeted once
has 1 '"restaurant":"ff.grill_party","level":2'
echo "festival.sh: the festival opened from the map, its first level was won, and a restart went on with the second"
