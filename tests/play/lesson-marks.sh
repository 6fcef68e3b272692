#!/usr/bin/env bash
# The lessons a new player meets point at what they speak of: from an empty data folder through
# the first lesson, the map lesson, the combo and timer lessons, the lives lesson (a level left
# through the pause window), the upgrade lesson, the dish addition and no-burning lessons and the
# booster lesson through the shop. At every step the driver's `marks` checks the step's ring
# against the control or device the step is about (lib/marks.sh): a ring centred on it and
# covering it, the bubble on screen and off it, and the bubble's tail ending on the ring, aimed at
# it, and the darkening covering the whole screen. The upgrade lesson's last rings, which stay on
# the level window's play button once the lesson has let go, must go when the back key closes
# that window. Run at 1920x1080, 1280x720 (in Arabic, mirrored), 1024x768, 800x600 and
# 2560x1080; the tests also run it in Arabic at 1024x768 and 800x600, whose taller lines leave
# the bubble the least room beside the guests' orders and the plates. Two planted targets,
# the coffee machine for the doughnut tray's step and the gems for the lives, must fail the
# check, so that it is seen to tell a ring off its target. The first lesson is played again with
# its two guests side by side at each place along the counter. Pictures of every step go to $SHOTS
# when it is set, named SIZE-LANGUAGE-NN-STEP.png.
# tests/play/lesson-marks.sh PROGRAM [SIZE[:LANGUAGE]...]   (the driver is found beside the game;
# every size by default, each in its language above; SIZE:en or SIZE:ar runs any screen in that
# language)
set -euo pipefail
usage="usage: lesson-marks.sh PROGRAM [SIZE[:LANGUAGE]...]"
program=$(realpath "${1:?$usage}")
shift
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "lesson-marks.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"
. "$(dirname "$0")/lib/marks.sh"

# Lessons every run must have checked.
expected="FirstTutorial MapTutorial ComboTutorial TimerTutorial LifeLosingTutorial UpgradeTutorial
DishAdditionTutorial DontBurnTutorial BoosterTutorial"

run() {  # run SIZE LANGUAGE LOCALE: one new player
  size=$1 language=$2
  work=$(mktemp -d)
  checked="$work/checked"
  : >"$checked"
  LANG=$3 LC_ALL=$3 start_driver "$size" 5 2>/dev/null
  n=0

  to_select() {
    state
    if ! shows LevelSelect; then
      must "tap sf.r1_pancakes_cafe"
      must "until LevelSelect/Frame/Body/Stage/Play 30"
    fi
    must "wait 1"
  }
  start_stage() {
    must "tap LevelSelect/Frame/Body/Stage/Play"
    must "until LevelHud/Pause 30"
    must "wait 2"
  }
  # The kitchen's lesson followed step by step, then the stage won and the map's lessons.
  win() {
    steps "kitchen $1"
    each win_to_map
    state
    if shows UIRateMePopUp; then
      must "tap UIRateMePopUp/Frame/Body/Close"
      must "wait 1"
    fi
    steps "map after $1"
    state
    # The upgrade lesson ends in the stage it chose: its own lessons, then back to the map.
    if in_state RestaurantState; then win "the upgrade lesson's stage"; fi
    local offer
    for offer in SpecialOfferStarterPack SpecialOfferCyclic SpecialOfferProgress; do
      state
      if shows "UI${offer}Panel"; then
        must "tap $offer/Frame/Body/Close"
        must "wait 1"
      fi
    done
  }

  each consent
  must "until TutorialOverlay/Fade 30"
  must "wait 1"
  win "level 1"
  for level in 2 3 4 5 6; do
    to_select
    if [ "$level" = 3 ]; then
      # Left through the pause window, the level costs a life and the map's lives lesson runs.
      start_stage
      steps "kitchen $level"
      quit_stage
      must "until NextLevelButton 30"
      must "wait 6"
      steps "the map with a life less"
      to_select
    fi
    start_stage
    win "level $level"
  done
  finish "$expected"
  echo "lesson-marks.sh: $size in $language: $n steps on their targets"
}

# The first lesson's guests stand on counter spots drawn at random, so that in a real window the
# two may stand anywhere along the counter. The first lesson alone is played again, every step
# checked as above, with seeds that put them elsewhere than the run's own: side by side in the
# middle of the counter, the guest to serve against the face of the other (4), and the two at the
# counter's ends, new guests coming to wait while the last step shows (2); and side by side where
# no ellipse round the two keeps off the HUD, so that their ring is a rounded rectangle: at the
# pause button's end (1, and 5 read right to left), in the middle under the goal's count on a
# wide screen (8), at the left end under the customers left (7) and at the right end (6).
neighbour_seeds="4 2 1 5 6 7 8"
places() {  # places SIZE LANGUAGE LOCALE
  size=$1 language=$2
  local seed
  for seed in $neighbour_seeds; do
    (
      work=$(mktemp -d)
      checked="$work/checked"
      : >"$checked"
      LANG=$3 LC_ALL=$3 start_driver "$size" "$seed" 2>/dev/null
      n=0 language="$2-seed$seed"
      each consent
      must "until TutorialOverlay/Fade 30"
      must "wait 1"
      steps "kitchen level 1 with seed $seed"
      finish FirstTutorial
      echo "lesson-marks.sh: $size in $2 with seed $seed: $n steps on their targets"
    ) || exit 1
  done
}

# Each size with its language and locale.
declare -A runs=([1920x1080]="en en_US.UTF-8" [1280x720]="ar ar_SA.UTF-8"
  [1024x768]="en en_US.UTF-8" [800x600]="en en_US.UTF-8" [2560x1080]="en en_US.UTF-8")
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080 1280x720 1024x768 800x600 2560x1080)
declare -A locales=([en]=en_US.UTF-8 [ar]=ar_SA.UTF-8)
for size in "${sizes[@]}"; do
  case $size in
    *:*) [ -n "${locales[${size#*:}]:-}" ] || { echo "lesson-marks.sh: no language ${size#*:}; $usage"; exit 2; } ;;
    *) [ -n "${runs[$size]:-}" ] || { echo "lesson-marks.sh: no run at $size; $usage"; exit 2; } ;;
  esac
done
for size in "${sizes[@]}"; do
  if [[ $size == *:* ]]; then
    language=${size#*:} locale=${locales[${size#*:}]} size=${size%%:*}
  else
    read -r language locale <<<"${runs[$size]}"
  fi
  (run "$size" "$language" "$locale") || exit 1
  places "$size" "$language" "$locale" || exit 1
done
