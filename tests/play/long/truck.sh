#!/usr/bin/env bash
# The burger truck's first level, from a save near the truck's opening: fifteen café stages won by
# the bot, which buys the recommended upgrades (tools/drive/play-on). The player plays on from
# the map's next-level button and follows the map's lessons until the next level is the truck's
# first, and then does what the truck's lesson asks, one step after the other: a tap anywhere,
# the bun basket, the patty cooler, a wait while the patty cooks, the cooker, the board. Each
# step must show its own text, the lesson must let go after the board, and the bot then wins
# the level. Pictures of the steps go to $SHOTS when it is set.
# Takes long (the save is played first), so it is not part of the normal test run.
# tests/play/long/truck.sh PROGRAM [DATA-DIR]   (the driver is found beside the game; a copy of
# DATA-DIR, a data folder near the truck's opening, saves playing the café first)
set -euo pipefail
program=$(realpath "${1:?usage: truck.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "truck.sh: no simmerak-drive beside $program"; exit 1; }
here=$(dirname "$(realpath "$0")")
. "$here/../lib/start.sh"

work=$(mktemp -d)
shots="${SHOTS:-$work}"
trap 'rm -rf "$work"' EXIT

if [ -n "${2:-}" ]; then
  cp -r "$2" "$work/data"
else
  PLAY_ON_UPGRADES=1 "$here/../../../tools/drive/play-on" "$drive" "$work/data" 15 5 >/dev/null ||
    fail "the café could not be played to the truck's opening"
fi

start_driver 1280x720 9

# The text the lesson's bubble shows now.
said() { text_of TutorialOverlay/Bubble/Text; }
# step N TEXT: the lesson shows TEXT, its N-th step; pictured.
step() {
  local text
  text=$(said)
  [ "$text" = "$2" ] || fail "step $1 of the truck's lesson shows \"$text\", not \"$2\""
  must "shot $shots/truck-lesson-$1.png"
  echo "truck.sh: step $1: $2"
}

# From the map on to the truck's kitchen: greetings are put away, the map's lessons followed (the
# truck's own points at it), and the next level is played from the map's button until that
# level is the truck's first.
must "until NextLevelButton 60"
must "wait 3"
for tries in $(seq 1 60); do
  state
  if in_state RestaurantState; then
    grep -q '"restaurant":"sf.r2_burger_truck"' <<<"$current" && break
    if shows LevelStart; then
      must "tap LevelStart/Frame/Body/Start"
      must "wait 1"
    fi
    if send "autoplay 1"; then
      must "until LevelSuccess/Frame/Body/WithAd/Continue 30"
      must "wait 1"
      must "tap LevelSuccess/Frame/Body/WithAd/Continue"
    else
      # A lost café stage is left for the map, which offers it again.
      leave_lost_stage
    fi
    must "until NextLevelButton 60"
    must "wait 6"
  elif shows TutorialOverlay; then
    must "autoplay 0"
  elif shows LevelSelect; then
    must "tap LevelSelect/Frame/Body/Stage/Play"
    must "wait 3"
  elif [ -z "$(sed 's/.*"windows":\[\(.*\)\].*/\1/' <<<"$current" | tr ',' '\n' | tr -d '"' |
    grep -v -x "UICityHUD\|RewardFlyIn\|DebugPanelHUD")" ]; then
    must "tap NextLevelButton"
    must "wait 2"
  else
    must "key Escape"
    must "wait 1"
  fi
done
in_state RestaurantState && grep -q '"restaurant":"sf.r2_burger_truck"' <<<"$current" ||
  fail "the truck's kitchen never opened"
if shows LevelStart; then
  must "tap LevelStart/Frame/Body/Start"
fi
must "until TutorialOverlay/Fade 30"
must "wait 2"
state
grep -q '"tutorial":"SecondRestaurantTutorial"' <<<"$current" || fail "no truck lesson: $current"

step 1 "Welcome to the burger truck! Every burger here starts with a bun."
must "tap TutorialOverlay/Fade"
must "wait 1"
step 2 "Tap the bun basket to put a bun on the serving board."
must "tap buns_generator+1"
must "wait 1"
step 3 "Tap the patty cooler to put a patty on the grill."
must "tap meat_generator+1"
must "wait 1"
step 4 "The patty is sizzling. Wait until it is browned."
# The cooker is the hole, but the screen stays locked until the patty is done.
for tries in $(seq 1 20); do
  [ "$(said)" = "The patty is sizzling. Wait until it is browned." ] || break
  must "wait 1"
done
step 5 "Tap the grill to put the patty on the bun."
must "tap burger_cooker+1/Spot0"
must "wait 2"
step 6 "Tap the board to serve the burger. Don't leave patties on the grill too long!"
must "tap burger_plates+1/Spot0"
must "gone TutorialOverlay/Fade 10"
state
grep -q '"tutorial":null' <<<"$current" || fail "the lesson holds on after the board: $current"
echo "truck.sh: the lesson let go after the burger was served"

must "wait 3"
must "shot $shots/truck-mid-level.png"
send "autoplay 1" || fail "the bot lost the truck's first level: $answer"
must "until LevelSuccess/Frame/Body/WithAd/Continue 30"
echo "truck.sh: the truck's first level is won"
