#!/usr/bin/env bash
# The lessons a player meets later on point at what they speak of, as lesson-marks.sh checks a
# new player's: from the kept save past the café's first eleven levels (tests/play/saves/festival,
# copied) a player plays on as the journey does (the level the map suggests, the recommended
# upgrades bought before it, the world map's lesson followed to the next city) through the café's
# last levels, the burger truck and the landmarks to Naples, and every step of every lesson met
# on the way is checked by the driver's `marks` against what it is about (tests/play/lib/marks.sh),
# until Naples' album lesson has let go. The kitchen bot stops at a lesson that comes up during a
# stage, so that its steps are checked before it plays on. Pictures of every step go to $SHOTS
# when it is set, named SIZE-en-NN-STEP.png.
# tests/play/later-lessons.sh PROGRAM [SIZE...]   (the driver is found beside the game; by
# default the run is at 1280x720, any screen from 4:3 to 21:9 may be named)
set -euo pipefail
program=$(realpath "${1:?usage: later-lessons.sh PROGRAM [SIZE...]}")
shift
sizes=("${@:-1280x720}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "later-lessons.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"
. "$(dirname "$0")/lib/marks.sh"

# Lessons the run must have checked.
later_expected="SecondRestaurantMapTutorial SecondRestaurantTutorial LandmarkTutorial
LandmarkSecondTutorial WorldMapTutorial NaplesTutorial NaplesAlbumTutorial"

# later SIZE: the player from the kept save, to Naples' album lesson.
later() {
  size=$1 language=en
  work=$(mktemp -d)
  checked="$work/checked"
  : >"$checked"
  mkdir "$work/data"
  cp "$(dirname "$0")/saves/festival/"* "$work/data/"
  start_driver "$size" 5
  n=0
  local round others
  for round in $(seq 1 600); do
    state
    if shows TutorialOverlay; then
      steps "later on"
      continue
    fi
    if in_state RestaurantState; then
      if shows LevelStart; then
        must "tap LevelStart/Frame/Body/Start"
        must "wait 1"
      elif shows LevelSuccess; then
        must "until LevelSuccess/Frame/Body/WithAd/Continue 30"
        must "wait 1"
        must "tap LevelSuccess/Frame/Body/WithAd/Continue"
        must "until NextLevelButton 30"
        must "wait 6"
      elif send "autoplay 1 TutorialOverlay/Fade"; then
        # Won, or stopped at a lesson (or at the last of one still fading out): looked at afresh.
        must "wait 1"
      elif [[ "$answer" == *"took too long"* ]]; then
        # The bot is slow at some stages; the stage's end is looked for afresh.
        must "wait 1"
      else
        leave_lost_stage
        must "until NextLevelButton 60"
        must "wait 6"
      fi
      continue
    fi
    in_state CityState || { must "wait 1"; continue; }
    grep -qx NaplesAlbumTutorial "$checked" && break
    if shows UICityUnlockedPanel; then
      must "tap UICityUnlockedPanel/Frame/Body/Ok"
      must "wait 2"
    elif shows OutOfLives; then
      must "key Escape"
      must "skip-time 3600"
      must "wait 2"
    elif shows LevelSelect; then
      must buy-upgrades
      must "tap LevelSelect/Frame/Body/Stage/Play"
      must "wait 3"
    else
      # Greetings and offers the map shows are put away; then the level the map suggests.
      others=$(other_windows)
      if [ -n "$others" ]; then
        must "key Escape"
        must "wait 2"
      elif send "travel-on"; then
        must "wait 2"
      else
        must "tap NextLevelButton"
        must "until LevelSelect/Frame/Body/Stage/Play 10"
        must "wait 1"
      fi
    fi
  done
  finish "$later_expected"
  echo "later-lessons.sh: $size: $n steps on their targets: $(sort -u "$checked" | tr '\n' ' ')"
}

for size in "${sizes[@]}"; do
  (later "$size") || exit 1
done

