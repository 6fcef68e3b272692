#!/usr/bin/env bash
# The lessons a new player meets point at what they speak of: from an empty data folder through
# the first lesson, the map lesson, the combo and timer lessons, the lives lesson (a level left
# through the pause window), the upgrade lesson, the dish addition and no-burning lessons and the
# booster lesson through the shop. At every step the driver's `marks` checks the step's ring
# against the control or device the step is about (table below): a ring centred on it and
# covering it, the bubble on screen and off it, and the bubble's tail ending on the ring, aimed at
# it. Run at 1920x1080, 1280x720 (also in Arabic, mirrored) and 1024x768. Two planted targets,
# the coffee machine for the doughnut tray's step and the gems for the lives, must fail the
# check, so that it is seen to tell a ring off its target. Pictures of every step go to $SHOTS
# when it is set, named SIZE-LANGUAGE-NN-STEP.png.
# tests/play/lesson-marks.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: lesson-marks.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "lesson-marks.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

# What each step is about; "-" for a message that rings nothing, or a ring the driver cannot
# name apart (the upgrade lesson's chosen level is one of fifteen buttons of the same name).
declare -A target=(
  [FirstTutorial_1]=-
  [FirstTutorial_2]=Kitchen/donut_generator+1
  [FirstTutorial_3]=Kitchen/cooker+1/Spot0
  [FirstTutorial_4]=Kitchen/cooker+1/Spot0
  [FirstTutorial_5]=Kitchen/icing_chocolate_generator+1
  [FirstTutorial_6]=Kitchen/plates+1/Spot0
  [FirstTutorial_7]=Kitchen/coffee_machine+1/Spot0
  [MapTutorial_1]=-
  [MapTutorial_2]=UICityHUD/Progress/Star/Count
  [MapTutorial_3]=UICityHUD/Progress/Track
  [MapTutorial_4]=sf.r1_pancakes_cafe
  [ComboTutorial_1]=-
  [ComboTutorial_2]=-
  [ComboTutorial_3]=Kitchen/plates+1/Spot1
  [ComboTutorial_4]=Kitchen/plates+1/Spot0
  [ComboTutorial_5]=Kitchen/coffee_machine+1/Spot0
  [ComboTutorial_6]=LevelHud/TopBar/Combo
  [TimerTutorial_1]=LevelHud/TopBar/Restriction
  [LifeLosingTutorial_1]=UICityHUD/TopBar/Lives/Value
  [LifeLosingTutorial_2]=UICityHUD/TopBar/Lives/Refill/Time
  [UpgradeTutorial_1]=LevelSelect/Frame/Body/Upgrades/Open
  [UpgradeTutorial_2]=sf.r1_pancake_cafe_upgrades/Frame/Body/Cooker
  [UpgradeTutorial_3]=UIRestaurantUpgradePopup/Frame/Body/Upgrade
  [UpgradeTutorial_4]=sf.r1_pancake_cafe_upgrades/Frame/Body/Plates
  [UpgradeTutorial_5]=UIRestaurantUpgradePopup/Frame/Body/Upgrade
  [UpgradeTutorial_6]=sf.r1_pancake_cafe_upgrades/Frame/Body/CloseButton
  [UpgradeTutorial_7]=-
  # Once the upgrade lesson has let go, its overlay still rings the play button.
  [none]=LevelSelect/Frame/Body/Stage/Play
  [DishAdditionTutorial_1]=Kitchen/topping_blueberry_generator+1
  [DontBurnTutorial_1]=LevelHud/TopBar/Rules/NoBurn
  [BoosterTutorial_1]=UICityHUD/Buttons/Shop
  [BoosterTutorial_2]=ShopBoost_BoostMoreCustomers/Body/ButtonFreeTutorial
  [BoosterTutorial_3]=Shop/Frame/Body/Column/Main/Tabs/ButtonGems
  [BoosterTutorial_4]=Gems/ShopGemsItemAdvertisement
)
# A planted target for a step, which the check must refuse.
declare -A planted=(
  [FirstTutorial_2]=Kitchen/coffee_machine+1
  [LifeLosingTutorial_1]=UICityHUD/TopBar/Gems/Value
)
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

  # steps WHERE: every step of the lesson on screen is checked and shot, then its ring (or, for
  # a message, the darkening) tapped, until the lesson lets go.
  steps() {
    local tries step aim marks
    for tries in $(seq 1 30); do
      state
      if ! shows TutorialOverlay; then
        must "wait 1"
        state
        shows TutorialOverlay || return 0
      fi
      must marks
      marks=$answer
      step=$(sed -n 's/^marks step=\([^ ]*\).*/\1/p' <<<"$marks")
      [ -n "${target[$step]+known}" ] || fail "$1: a step with no target in the table: $answer"
      aim=${target[$step]}
      if [ "$aim" != - ]; then
        send "marks $aim" || fail "$step at $size in $language: $answer; $marks"
        if [ -n "${planted[$step]:-}" ]; then
          send "marks ${planted[$step]}" &&
            fail "$step: the check took a ring on $aim for one on ${planted[$step]}"
        fi
      fi
      echo "${step%_*}" >>"$checked"
      n=$((n + 1))
      [ -z "${SHOTS:-}" ] || must "shot $SHOTS/$size-$language-$(printf %02d $n)-$step.png"
      if send "until TutorialOverlay/Ring 0.05"; then
        must "tap TutorialOverlay/Ring"
      else
        must "tap TutorialOverlay/Fade"
      fi
      must "wait 2"
    done
    fail "$1: a lesson still holds the screen: $current"
  }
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
      must "tap LevelHud/Pause"
      must "until LevelPause/Frame/Body/Main/QuitLevel 30"
      must "wait 1"
      must "tap LevelPause/Frame/Body/Main/QuitLevel"
      must "until LevelPause/Frame/Body/Quit/Leave 30"
      must "wait 1"
      must "tap LevelPause/Frame/Body/Quit/Leave"
      must "until NextLevelButton 30"
      must "wait 6"
      steps "the map with a life less"
      to_select
    fi
    start_stage
    win "level $level"
  done
  local lesson
  for lesson in $expected; do
    grep -qx "$lesson" "$checked" || fail "the player never met $lesson"
  done
  must quit
  wait "$drive_pid" || true
  echo "lesson-marks.sh: $size in $language: $n steps on their targets"
}

(run 1920x1080 en en_US.UTF-8) || exit 1
(run 1280x720 ar ar_SA.UTF-8) || exit 1
(run 1024x768 en en_US.UTF-8) || exit 1
