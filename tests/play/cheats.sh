#!/usr/bin/env bash
# The developer's tools, as a developer uses them with IS_DEV_DEBUG set by a patch (the game
# ships without it, and then shows no cheat button; the development build shows it all the same,
# and BUTTONS says which this build is). A new player wins the first level; the next
# day the cheat panel, opened over the login greeting, moves the server day on by one and the
# greeting then offers the following day's reward, which pays. "Complete levels" with 3 reloads
# the map with three more stages won, which a restart keeps. The tester menu's purchases page
# buys a gem pack through the billing stand-in's sheet, which shows over the menu: the gems rise
# once; closed and opened again, the page logs the second purchase exactly once. In a festival
# level "complete levels" wins three festival levels and the level plays on. The customer-
# animation state, named in the states by the patch, shows its stage, and the back key leaves it.
# Pictures go to $SHOTS when it is set.
# tests/play/cheats.sh PROGRAM BUTTONS   (the driver is found beside the game; BUTTONS is
# "shown" for a build that shows the developer's buttons without the switch, else "hidden")
set -euo pipefail
program=$(realpath "${1:?usage: cheats.sh PROGRAM shown|hidden}")
buttons=${2:?usage: cheats.sh PROGRAM shown|hidden}
[ "$buttons" = shown ] || [ "$buttons" = hidden ] || { echo "cheats.sh: BUTTONS is shown or hidden"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "cheats.sh: no simmerak-drive beside $program"; exit 1; }
work=$(mktemp -d)
size=1280x720
. "$here/lib/start.sh"
shots="${SHOTS:-$work}"

# The developer switch, the tester menu's corners (top left, top right, bottom right), and the
# shipped states with the customer-animation state added.
python3 - "$here/../../content/config/framework/states.json" >"$work/patch.json" <<'PY'
import json, sys
states = json.load(open(sys.argv[1]))
states["states"].append({"type": "Simmerak.Debug.DebugCustomerPresentationState",
                         "identifier": "DebugCustomerPresentationState", "scenes": [],
                         "activeSceneIndex": -1, "showLoadingWindow": True,
                         "automaticallyHideLoadingWindow": True,
                         "releaseScenesBeforeLoadingNewState": True})
print(json.dumps({"testPlugins": {"config": {"parameters": {"IS_DEV_DEBUG": "TRUE"}}},
                  "TesterGUIConfigNode": {"launcherConfiguration": {"sequence": [0, 2, 3]}},
                  "states": states}))
PY
open_menu="drag 50 50 640 360 1230 50 640 360 1230 670"
panel=DebugPanel/Frame/Body
# type FIELD NUMBER: the number typed into the cheat panel's field of that row.
type_into() {
  must "tap $panel/$1/Field"
  local digit
  for digit in $(grep -o . <<<"$2"); do must "key $digit"; done
}

# Without the patch only the development build shows the cheat and console buttons.
start_driver "$size" 5 --now 2026-01-05T09:00:00Z
each consent first_lesson win_to_map map_lesson close_select
if [ "$buttons" = shown ]; then
  must "until OpenDebugPanel 2"
  must "until OpenGameConsole 1"
  must "shot $shots/cheats-buttons-16x9.png"
else
  send "until OpenDebugPanel 2" && fail "the cheat button shows without IS_DEV_DEBUG"
  send "until OpenGameConsole 1" && fail "the console button shows without IS_DEV_DEBUG"
fi
must quit
wait "$drive_pid" || true

# The next day, with the patch: the greeting comes; its first day is claimed.
start_driver "$size" 5 --now 2026-01-06T10:00:00Z --patch "$work/patch.json"
must "until UIDailyLoginPanel/Frame/Body/Row/Day1 30"
must "wait 1"
must "tap UIDailyLoginPanel/Frame/Body/Row/Day1"
must "until UIRewardClaimedPopUp/Frame/Body/Continue 10"
must "wait 1"
must "tap UIRewardClaimedPopUp/Frame/Body/Continue"
must "wait 1"
# Today's reward taken, the next day's card takes no tap yet.
must "tap UIDailyLoginPanel/Frame/Body/Row/Day2"
send "until UIRewardClaimedPopUp/Frame/Body/Continue 2" && fail "the next day's reward was paid a day early"
must "until OpenDebugPanel 5"
must "tap OpenDebugPanel"
must "until $panel/DayOffset/Apply 5"
must "wait 1"
must "shot $shots/cheats-panel-16x9.png"
must fit
clock=$(text_of "$panel/Clock")
[[ "$clock" == "FakeTime = Tuesday, 06 January 2026 "*" ServerTime = Tuesday, 06 January 2026 "* ]] ||
  fail "the clock line reads \"$clock\""
type_into DayOffset 1
must "tap $panel/DayOffset/Apply"
must "wait 1"
clock=$(text_of "$panel/Clock")
[[ "$clock" == "FakeTime = Wednesday, 07 January 2026 "*" ServerTime = Tuesday, 06 January 2026 "* ]] ||
  fail "a day's offset left the clock line at \"$clock\""
must "tap $panel/Close"
must "gone $panel/Close 5"
must "wait 1"
must "shot $shots/cheats-next-day-16x9.png"
# The second day's card now pays: its booster.
must "tap UIDailyLoginPanel/Frame/Body/Row/Day2"
must "until UIRewardClaimedPopUp/Frame/Body/Continue 10"
must "wait 1"
must "tap UIRewardClaimedPopUp/Frame/Body/Continue"
must "wait 1"
must "key Escape"
must "gone UIDailyLoginPanel/Frame/Body/Close 5"
must "wait 1"
lessons

# "Complete levels" with 3: the map comes again, and the café offers its fifth level, the first
# won by play and the next three by the panel.
must "tap OpenDebugPanel"
must "until $panel/CompleteLevels/Apply 5"
must "wait 1"
type_into CompleteLevels 3
must "tap $panel/CompleteLevels/Apply"
must "gone $panel/CompleteLevels/Apply 10"
must "until NextLevelButton 30"
must "wait 6"
lessons
# The café's level select, opened from the map unless a lesson has opened it.
to_select() {
  local tries
  lessons
  for tries in 1 2 3 4; do
    state
    [ -n "$(other_windows | grep -v -x LevelSelect)" ] || break
    must "key Escape"
    must "wait 2"
  done
  shows LevelSelect || must "tap NextLevelButton"
  must "until LevelSelect/Frame/Body/Stage/Play 10"
}
offered() {
  to_select
  must "wait 1"
  must "tap LevelSelect/Frame/Body/Stage/Play"
  must "until LevelHud/Pause 30"
  must "wait 2"
  state
  grep -q "\"restaurant\":\"sf.r1_pancakes_cafe\",\"level\":$1,\"stage\":1" <<<"$current" ||
    fail "$2: the café does not offer level $1: $current"
}
offered 5 "after three stages were completed"
# In a level the panel offers to win it; the stages it won are kept by a restart.
must "tap OpenDebugPanel"
must "until $panel/CompleteLevel 5"
must "wait 2"
must "shot $shots/cheats-panel-level-16x9.png"
must "tap $panel/Close"
must "gone $panel/Close 5"
must quit
wait "$drive_pid" || true
start_driver "$size" 5 --now 2026-01-07T10:00:00Z --patch "$work/patch.json"
must "until NextLevelButton 30"
for tries in 1 2 3; do
  state
  if shows UIDailyLoginPanel; then must "tap UIDailyLoginPanel/Frame/Body/Close"; must "wait 2"; continue; fi
  if grep -q "\"UISpecialOffer" <<<"$current"; then must "key Escape"; must "wait 2"; continue; fi
  break
done
lessons
offered 5 "after a restart"
must quit
wait "$drive_pid" || true

# The purchases page: its gem pack is bought through the payment sheet, over the menu.
start_driver "$size" 5 --now 2026-01-07T12:00:00Z --patch "$work/patch.json"
must "until NextLevelButton 30"
must "wait 3"
lessons
# An offer that greets the player is put away first.
for tries in 1 2 3; do
  state
  [ -n "$(other_windows)" ] || break
  must "key Escape"
  must "wait 2"
done
gems=$(field gems)
buy_from_page() {
  must "$open_menu"
  must "until appHeader 5"
  must "wait 1"
  # The page last open comes up open again; its consumables' section does not.
  send "until InAppPurchases/Body 1" || must "tap InAppPurchases/Header/Caption"
  must "wait 1"
  # Other pages stand above this one: the list is scrolled until its sections show.
  for scrolls in 1 2 3; do
    must tree
    grep -q 'Consumables([0-9]*)/Header/Caption' <<<"$answer" && break
    must "drag 200 650 200 400 200 250"
    must "wait 1"
  done
  must tree
  local section
  section=$(grep -o 'Consumables([0-9]*)/Header/Caption' <<<"$answer" | head -1 || true)
  [ -n "$section" ] || fail "the purchases page shows no consumables"
  must "tap $section"
  must "wait 1"
  # Other pages stand above this one: the page list is scrolled up to its buttons.
  must "drag 200 650 200 400 200 250"
  must "until PurchaseGemsPackSmall 5"
  must "wait 1"
  must "tap PurchaseGemsPackSmall"
  must "until BillingBuy 10"
  must "wait 1"
  must "shot $shots/cheats-purchases-sheet-16x9.png"
  must "tap BillingBuy"
  must "gone BillingBuy 10"
  must "wait 2"
}
buy_from_page
must "shot $shots/cheats-purchases-16x9.png"
state
[ "$(field gems)" -eq $((gems + 40)) ] || fail "the pack bought from the page gave $(($(field gems) - gems)) gems, not 40"
must "key Escape"
must "gone appHeader 5"
must "wait 1"
# The log console: the latest analytics entry (the shop's opening), then the whole log with its
# colours; cleared, it shows nothing.
for tries in 1 2 3; do
  state
  [ -n "$(other_windows)" ] || break
  must "key Escape"
  must "wait 2"
done
must "tap TopBar/Gems/Plus"
must "until ShopGems_GemsPackSmall/Body/Buy 10"
must "wait 1"
must "key Escape"
must "gone ShopGems_GemsPackSmall/Body/Buy 10"
must "tap OpenGameConsole"
must "until GameConsole/Preview/Text 5"
must "wait 1"
must "shot $shots/cheats-console-preview-16x9.png"
must tree
grep -q 'GameConsole/Preview/Text .*"shop_opened' <<<"$answer" || grep -A3 'GameConsole/Preview/Text' <<<"$answer" | grep 'shop_opened' >/dev/null ||
  fail "the console's preview does not show the shop's opening"
must "tap GameConsole/Bar/FullMode"
must "until GameConsole/Full/Scroll 5"
must "wait 2"
must "shot $shots/cheats-console-full-16x9.png"
must "tap GameConsole/Bar/Clear"
must "wait 1"
must tree
grep -q 'GameConsole/Full/Scroll/Content/Text .*"' <<<"$answer" && fail "the cleared console still shows entries"
must "tap OpenGameConsole"
must "gone GameConsole/Full/Scroll 5"
buy_from_page
state
[ "$(field gems)" -eq $((gems + 80)) ] || fail "the second pack left $(field gems) gems, not $((gems + 80))"
# The page opened anew logs the second purchase once: its consumables' log, opened, holds one
# report of it. The log stands below the buttons: the page is scrolled up to it.
must "drag 200 650 200 300 200 150"
must "wait 1"
must tree
log=$(grep -o 'Logs:Consumables([0-9]*)/Header/Caption' <<<"$answer" | head -1 || true)
[ -n "$log" ] || fail "the purchases page shows no log of its consumables"
must "tap $log"
must "wait 1"
must "shot $shots/cheats-purchases-log-16x9.png"
must tree
lines=$(grep -c 'PurchaseUpdated:Succeeded \[GemsPackSmall\]' <<<"$answer" || true)
[ "$lines" -eq 1 ] || fail "the second purchase was logged $lines times on the page opened anew"
must "key Escape"
must quit
wait "$drive_pid" || true

# In a festival level, whose levels have one stage each, "complete levels" wins three of them
# and the level plays on; its road then offers the fifth.
cp -r "$work/data" "$work/player"
rm -rf "$work/data"
mkdir -m 700 "$work/data"
cp "$here/saves/festival/"* "$work/data/"
start_driver "$size" 12 --now 2026-01-06T12:00:00Z --patch "$work/patch.json"
must "until NextLevelButton 30"
must "wait 3"
for tries in 1 2 3; do
  state
  if shows UIDailyLoginPanel; then must "tap UIDailyLoginPanel/Frame/Body/Close"; must "wait 2"; continue; fi
  if grep -q "\"UISpecialOffer" <<<"$current"; then must "key Escape"; must "wait 2"; continue; fi
  break
done
lessons
must "tap FFIndicatorButton"
must "until UIFoodFestivalPlayPanel/Frame/Body/Play 10"
must "wait 1"
must "tap UIFoodFestivalPlayPanel/Frame/Body/Play"
must "until UIFoodFestivalWelcomePanel/Frame/Body/Ok 20"
must "wait 1"
must "tap UIFoodFestivalWelcomePanel/Frame/Body/Ok"
must "wait 1"
must "tap UIFoodFestivalPanel/Frame/Body/Stage/Play"
must "until LevelHud/Pause 30"
must "wait 3"
state
grep -q '"restaurant":"ff.grill_party","level":1' <<<"$current" || fail "the festival's first level did not start: $current"
# The festival's lesson, which holds the level's first moments, is followed first.
lessons
must "tap OpenDebugPanel"
must "until $panel/CompleteLevels/Apply 5"
must "wait 2"
type_into CompleteLevels 3
must "tap $panel/CompleteLevels/Apply"
must "wait 2"
state
grep -q '"restaurant":"ff.grill_party","level":1' <<<"$current" || fail "the festival level did not play on: $current"
must "tap $panel/CompleteLevel"
must "tap $panel/Close"
must "until UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue 30"
must "wait 2"
must "tap UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue"
must "until UIFoodFestivalPanel/Frame/Body/Stage/Play 30"
must "wait 1"
must "tap UIFoodFestivalPanel/Frame/Body/Stage/Play"
must "until LevelHud/Pause 30"
must "wait 2"
state
grep -q '"restaurant":"ff.grill_party","level":4' <<<"$current" ||
  fail "after three festival levels completed and the first won, the road did not offer the fourth: $current"
must quit
wait "$drive_pid" || true
rm -rf "$work/data"
mv "$work/player" "$work/data"

# The customer-animation state, named by the patch: its stage with every customer listed, one
# customer walking in; a special customer chosen while the first walks out takes its place, and
# the back key goes back to the map.
start_driver "$size" 5 --now 2026-01-07T14:00:00Z --patch "$work/patch.json"
must "until NextLevelButton 30"
must "wait 3"
must "enter DebugCustomerPresentationState"
must "until StageUi/Buttons/Served 30"
must "wait 3"
must "shot $shots/cheats-customers-16x9.png"
must tree
for look in nia mei surfer; do
  grep -q "StageUi/List/Scroll/Content/$look " <<<"$answer" || fail "the customer list lacks $look"
done
must "tap StageUi/Buttons/Impatient"
must "wait 1"
must "tap StageUi/Buttons/Served"
must "wait 0.2"
must "tap StageUi/List/Scroll/Content/surfer"
must "wait 4"
expect_shown=$(text_of StageUi/Shown)
[ "$expect_shown" = surfer ] || fail "the stage shows \"$expect_shown\", not surfer"
must "shot $shots/cheats-customers-special-16x9.png"
# Leaving while a walk-out waits: the scene goes with it, and nothing runs into it later.
must "tap StageUi/Buttons/NotServed"
must "key Escape"
for tries in $(seq 30); do
  state
  in_state CityState && break
  must "wait 1"
done
in_state CityState || fail "the back key did not leave the customers' stage: $current"
must "until NextLevelButton 30"
must quit
status=0
wait "$drive_pid" || status=$?
[ "$status" -le 1 ] || fail "the driver ended with status $status"
grep -a -q "runtime error\|AddressSanitizer\|escaped exception" "$work/err" && fail "the run reported a fault"
echo "cheats.sh: the cheat panel, the purchases page and the customers' stage did what they say"
