# shellcheck shell=bash
# What the lesson-marks scripts share: what each lesson step is about, and the walk through the
# steps of a lesson on screen that checks each with the driver's `marks`. Sourced after
# lib/start.sh by a script that sets $size, $language, $checked and $n; never run on its own.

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
  # The time left, closely: the clock stands out at the screen's edge beside it.
  [TimerTutorial_1]=LevelHud/TopBar/Restriction/Value
  # The heart and the count of lives left.
  [LifeLosingTutorial_1]=UICityHUD/TopBar/Lives/Icon,UICityHUD/TopBar/Lives/Value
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
  # Later on, from the kept save. A ring on a customer (a special customer's first visit, a
  # like mark) has no name the driver can give; its ring is still checked to show whole.
  [DontTrashTutorial_1]=LevelHud/TopBar/Rules/NoTrash
  [LikeMechanicTutorial_1]=LevelHud/TopBar/Progress
  [LikeMechanicTutorial_2]=-
  [SecondRestaurantMapTutorial_1]=sf.r2_burger_truck
  [SecondRestaurantMapTutorial_2]=sf.r2_burger_truck
  [SecondRestaurantTutorial_1]=-
  [SecondRestaurantTutorial_2]=Kitchen/buns_generator+1
  [SecondRestaurantTutorial_3]=Kitchen/meat_generator+1
  [SecondRestaurantTutorial_4]=Kitchen/burger_cooker+1/Spot0
  [SecondRestaurantTutorial_5]=Kitchen/burger_cooker+1/Spot0
  [SecondRestaurantTutorial_6]=Kitchen/burger_plates+1/Spot0
  [LandmarkTutorial_1]=sf.l1_lombard_street
  [LandmarkTutorial_2]=sf.r2_burger_truck
  [LandmarkSecondTutorial_1]=sf.l2_china_town
  [LandmarkSecondTutorial_2]=sf.r2_burger_truck
  [SpecialCustomer1Tutorial_1]=-
  [SpecialCustomer2Tutorial_1]=-
  [SpecialCustomer4Tutorial_1]=-
  [DailyMissionsTutorial_1]=DailyQuestsButton
  [WorldMapTutorial_2]=ButtonTravel
  [WorldMapTutorial_3]=CityButtonNaples/Body/Unlocked
  [NaplesTutorial_1]=-
  [NaplesTutorial_2]=SoftCurrencyIndicator
  [NaplesAlbumTutorial_1]=nap.l1_neptune
  [NaplesAlbumTutorial_2]=ButtonSpecialCustomers
)
# What a step explains beside its target, which its bubble must leave in sight: the doughnut
# waiting to be iced, the changes an upgrade brings and its price, the cards of the devices just
# upgraded; and, written "+NAME", what its rings' bright lines must not run
# over either: the map's progress markers' stars and the coins and gems beside the progress bar,
# the timer's digits, the combo meter's cells and flame, the starter pack's chest below the lives;
# written "-NAME", what stays outside the rings altogether: the gem and the settings button on
# either side of the map's progress bar, the pause button and the goal's star beside the combo
# meter; written "|NAME", what the rings lie between the sides of; written "^NAME" (or "^A,B"),
# what a ring round a control at the screen's edge takes in: the ring runs off the screen no
# further than the least ring round that must, flattening along the edge. "Orders" stands for every
# waiting guest's order bubble, "Faces" for every guest's face, "Waiting" for the face of every
# guest waiting with an open order, and "Foot" says that the bubble stands at the screen's foot.
declare -A clear=(
  # The first lesson speaks from the screen's foot, where no step needs to show anything.
  [FirstTutorial_2]=Foot
  [FirstTutorial_3]=Foot
  [FirstTutorial_4]=Foot
  # The doughnut the chocolate ices waits on the plate.
  [FirstTutorial_5]=Kitchen/plates+1/Spot0
  # The ring on the guest to serve takes in the guest's order bubble whole and passes the other's
  # by, and takes in or passes by every waiting guest's face, below the top bar's counts.
  [FirstTutorial_6]="+Orders +Waiting +LevelHud/TopBar/Restriction/Value +LevelHud/TopBar/Progress/Value -LevelHud/Pause Foot"
  [FirstTutorial_7]="+Orders +Waiting +LevelHud/TopBar/Restriction/Value +LevelHud/TopBar/Progress/Value -LevelHud/Pause Foot"
  # The star the count stands on, taken in whole, in the screen's corner.
  [MapTutorial_2]="+UICityHUD/Progress/Star ^UICityHUD/Progress/Star"
  # The bar with its markers and the stars each waits for, off the screen no further than a ring
  # round them must run; the coins and gems on one side of the bar (the lives in a right-to-left
  # language), the festival's button below it and the settings button.
  [MapTutorial_3]="^UICityHUD/Progress/Track,UICityHUD/Progress/City,UICityHUD/Progress/City/Stars,UICityHUD/Progress/Restaurant/Stars,UICityHUD/Progress/Landmark/Stars +UICityHUD/Progress/Restaurant/Stars +UICityHUD/Progress/Landmark/Stars +UICityHUD/Progress/City/Stars +UICityHUD/TopBar/SoftCurrencyIndicator/Value -UICityHUD/TopBar/Gems/Icon +UICityHUD/TopBar/Gems/Value -UICityHUD/TopBar/Gems/Plus -UICityHUD/TopBar/Lives/Icon -UICityHUD/FoodFestival/Container/FFIndicatorButton -UICityHUD/Buttons/Settings"
  # The bubble and its tail off the top bar's counters.
  [MapTutorial_4]="UICityHUD/TopBar/Lives UICityHUD/TopBar/SoftCurrencyIndicator UICityHUD/TopBar/Gems"
  [TimerTutorial_1]="^LevelHud/TopBar/Restriction/Value +LevelHud/TopBar/Restriction/Value +LevelHud/TopBar/Restriction/Clock +LevelHud/TopBar/Progress/Value"
  # The heart and the count of lives left, in the screen's corner, and the coins beside them
  # outside the ring.
  [LifeLosingTutorial_1]="^UICityHUD/TopBar/Lives/Icon,UICityHUD/TopBar/Lives/Value -UICityHUD/TopBar/SoftCurrencyIndicator/Icon -UICityHUD/TopBar/SoftCurrencyIndicator/Plus"
  # The starter pack's chest and its time stand below the lives' countdown: the ring passes them
  # by and the bubble and its tail leave them in sight.
  [LifeLosingTutorial_2]="^UICityHUD/TopBar/Lives/Refill/Time +UICityHUD/Offers/StarterPack/Widget/Icon UICityHUD/Offers/StarterPack/Widget"
  # The meter's ring lies whole across the screen, its cells and flame inside it, the goal's
  # star and count beside it and the pause button below it outside; the bubble leaves the
  # guest just served in sight.
  [ComboTutorial_6]="|LevelHud/TopBar +LevelHud/TopBar/Combo/Cells +LevelHud/TopBar/Combo/Flame -LevelHud/TopBar/Progress/Star -LevelHud/TopBar/Progress/Value -LevelHud/Pause Faces"
  [UpgradeTutorial_3]="UIRestaurantUpgradePopup/Frame/Body/Changes UIRestaurantUpgradePopup/Frame/Body/Price"
  [UpgradeTutorial_5]="UIRestaurantUpgradePopup/Frame/Body/Changes UIRestaurantUpgradePopup/Frame/Body/Price"
  [UpgradeTutorial_6]="sf.r1_pancake_cafe_upgrades/Frame/Body/Cooker sf.r1_pancake_cafe_upgrades/Frame/Body/Plates"
)
# A planted target for a step, which the check must refuse.
declare -A planted=(
  [FirstTutorial_2]=Kitchen/coffee_machine+1
  [LifeLosingTutorial_1]=UICityHUD/TopBar/Gems/Value
)
# A device beside a step's target that the step's ring must not let a tap through to: the step
# takes a tap on any device as the one it asks for, so a tap there would move the lesson on with
# nothing done (the doughnut left in the fryer, and then no doughnut on the plate to serve).
declare -A shut=(
  [FirstTutorial_4]=Kitchen/donut_generator+1
)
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
      send "marks $aim ${clear[$step]:-}" || fail "$step at $size in $language: $answer; $marks"
      if [ -n "${planted[$step]:-}" ]; then
        send "marks ${planted[$step]}" &&
          fail "$step: the check took a ring on $aim for one on ${planted[$step]}"
      fi
      if [ -n "${shut[$step]:-}" ]; then
        send "tap ${shut[$step]}" &&
          fail "$step at $size in $language: a tap on ${shut[$step]} got through the ring on $aim"
      fi
    fi
    echo "${step%_*}" >>"$checked"
    n=$((n + 1))
    [ -z "${SHOTS:-}" ] || must "shot $SHOTS/$size-$language-$(printf %02d $n)-$step.png"
    if [ "$step" = none ]; then
      # The back key closes the level window under the upgrade lesson's last rings: they go with
      # it, and the map answers again. The level window, opened anew, plays the level the second
      # ring was on, as the lesson's play button would have.
      local level
      level=$(sed -n 's/.* ring2=\([0-9]*\),\([0-9]*\)~.*/\1 \2/p' <<<"$marks")
      [ -n "$level" ] || fail "the upgrade lesson's last step rings no level: $marks"
      must "key Escape"
      must "gone LevelSelect/Frame/Body/Stage/Play 5"
      must "wait 1"
      state
      shows TutorialOverlay && fail "the upgrade lesson's rings stayed on the map: $current"
      must "tap sf.r1_pancakes_cafe"
      must "until LevelSelect/Frame/Body/Stage/Play 30"
      must "wait 1"
      must "tap-at $level"
      must "wait 0.5"
      must "tap LevelSelect/Frame/Body/Stage/Play"
      must "wait 2"
      continue
    fi
    if send "until TutorialOverlay/Ring 0.05"; then
      must "tap TutorialOverlay/Ring"
    else
      must "tap TutorialOverlay/Fade"
    fi
    must "wait 2"
  done
  fail "$1: a lesson still holds the screen: $current"
}

# finish LESSONS: the run fails unless it checked every one of the lessons; then the game quits.
finish() {
  local lesson
  for lesson in $1; do
    grep -qx "$lesson" "$checked" || fail "the player never met $lesson"
  done
  must quit
  wait "$drive_pid" || true
}

# The stage on screen left through the pause window, which costs a life.
quit_stage() {
  must "tap LevelHud/Pause"
  must "until LevelPause/Frame/Body/Main/QuitLevel 30"
  must "wait 1"
  must "tap LevelPause/Frame/Body/Main/QuitLevel"
  must "until LevelPause/Frame/Body/Quit/Leave 30"
  must "wait 1"
  must "tap LevelPause/Frame/Body/Quit/Leave"
}
