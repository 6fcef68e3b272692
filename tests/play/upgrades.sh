#!/usr/bin/env bash
# Buys kitchen upgrades and sees them kept: the bot wins the café's first four levels for coins,
# the upgrade lesson that follows has the fryer ("Cooker") and the plates bought on the café's
# upgrades screen, then the coffee machine is bought for its 150 coins and offers its next
# level; the screen closes by its button and by the back key.
# A second run on the same data folder finds the fryer still upgraded, and the map's album
# button opens the album on San Francisco's customers (the only open city, so the album shows
# no arrows to page by), the surfer still locked: his landmark is built only after the burger
# truck. The level select's bar of the café's upgrades fills as far as the count it shows.
# tests/play/upgrades.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: upgrades.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "upgrades.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"
screen=sf.r1_pancake_cafe_upgrades/Frame/Body

fail() {
  echo "upgrades.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

open_upgrades() {
  cat <<SCRIPT
until NextLevelButton 30
wait 6
tap sf.r1_pancakes_cafe
until LevelSelect/Frame/Body/Stage/Play 30
wait 1
tap LevelSelect/Frame/Body/Upgrades/Open
until $screen/Cooker 10
wait 1
SCRIPT
}

# The stage a lesson has started, played by the bot, then back on the map.
lesson_stage() {
  printf '%s\n' "until LevelHud/Pause 30" "wait 3"
  win_to_map
}

{
  first_level
  map_lesson
  play_stage
  for level in 3 4; do
    # Each return to the map is greeted by a live offer over the café: the starter pack first,
    # then the weekly offer.
    offer=SpecialOfferStarterPack
    [ "$level" -eq 4 ] && offer=SpecialOfferCyclic
    cat <<SCRIPT
autoplay 0
until $offer/Frame/Body/Close 10
tap $offer/Frame/Body/Close
gone $offer/Frame/Body/Close
tap sf.r1_pancakes_cafe
until LevelSelect/Frame/Body/Stage/Play 30
wait 1
expect LevelSelect/Frame/Body/Stage/Number Level $level-1
SCRIPT
    play_stage
  done
  # The upgrade lesson opens the café's upgrades and has the fryer and the plates bought, each
  # by a tap where it points; then it starts the next stage, which the bot plays.
  cat <<SCRIPT
state
autoplay 0
SCRIPT
  lesson_stage
  open_upgrades
  cat <<SCRIPT
state
expect $screen/Cooker/Caption/Price/Value 400
expect $screen/Plates/Caption/Price/Value 420
expect $screen/CoffeeMachine/Caption/Price/Value 150
shot $shots/upgrades-before.png
tap $screen/CoffeeMachine
until UIRestaurantUpgradePopup/Frame/Body/Upgrade 10
wait 1
shot $shots/upgrade-popup.png
tap UIRestaurantUpgradePopup/Frame/Body/Upgrade
gone UIRestaurantUpgradePopup/Frame/Body/Upgrade 10
wait 1
expect $screen/CoffeeMachine/Caption/Price/Value 450
shot $shots/upgrades-after.png
state
tap $screen/CloseButton
gone $screen/Cooker 10
wait 1
state
tap LevelSelect/Frame/Body/Upgrades/Open
until $screen/Cooker 10
wait 1
key Escape
gone $screen/Cooker 10
wait 1
state
quit
SCRIPT
} >"$work/first.txt"

seed=3
play first 2026-01-05T09:00:00Z 1280x720 <"$work/first.txt"
[ "${#states[@]}" -eq 5 ] || fail "expected 5 state lines, got ${#states[@]}"
coins() { sed 's/.*"coins":\([0-9]*\).*/\1/' <<<"${states[$1]}"; }
[[ "${states[0]}" == *'"tutorial":"UpgradeTutorial"'* ]] || fail "the upgrade lesson did not start"
[ $(($(coins 1) - $(coins 2))) -eq 150 ] || fail "the coffee machine cost $(($(coins 1) - $(coins 2))) coins, not 150"
[[ "${states[2]}" == *'"sf.r1_pancake_cafe_upgrades"'* ]] || fail "the screen closed on buying"
[[ "${states[3]}" != *'"sf.r1_pancake_cafe_upgrades"'* ]] || fail "the close button left the screen open"
[[ "${states[4]}" != *'"sf.r1_pancake_cafe_upgrades"'* ]] || fail "the back key left the screen open"

{
  # A new session greets with the daily gift first; the back key puts it away.
  printf '%s\n' "until NextLevelButton 30" "wait 6" "state" "key Escape" "wait 2"
  open_upgrades
  cat <<SCRIPT
expect $screen/Cooker/Caption/Price/Value 400
expect $screen/CoffeeMachine/Caption/Price/Value 450
shot $shots/upgrades-restarted.png
key Escape
gone $screen/Cooker 10
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
tree
shot $work/select.png
key Escape
gone LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap ButtonSpecialCustomers
until UISpecialCustomersAlbumPanel/Frame/Body/City/Name 10
wait 1
expect UISpecialCustomersAlbumPanel/Frame/Body/City/Name San Francisco
# Lombard Street is built after the burger truck, so the surfer is still a locked guest here.
until UISpecialCustomersAlbumPanel/Frame/Body/Detail/Content/Locked/Lock 5
gone UISpecialCustomersAlbumPanel/Frame/Body/Detail/Content/Unlocked 2
shot $shots/album.png
# San Francisco is the only open city: the album has no arrows to lead to another.
gone UISpecialCustomersAlbumPanel/Frame/Body/City/Next 1
gone UISpecialCustomersAlbumPanel/Frame/Body/City/Previous 1
key Escape
gone UISpecialCustomersAlbumPanel/Frame/Body/City/Name 10
quit
SCRIPT
} >"$work/second.txt"
# A price other than the upgraded fryer's fails an `expect` of this run.
seed=4
play second 2026-01-05T09:00:00Z 1024x768 <"$work/second.txt"
# The level select's bar of the café's upgrades fills as far as the share it writes: along a row
# of its inside above the count, the bright fill takes that share of the dark track.
read -r bar_x bar_y bar_w bar_h bought possible < <(awk '
  $2 == "main/SafeArea/LevelSelect/Frame/Body/Upgrades/Bar/Value" {
    split($7, count, "/"); gsub(/"/, "", count[1]); gsub(/"/, "", count[2])
    print $3, $4, $5, $6, count[1], count[2]; exit }' "$work/out")
[ -n "${possible:-}" ] && [ "$possible" -gt 0 ] || fail "the level select shows no count of upgrades"
filled=$(convert "$work/select.png" -crop "$((bar_w - 8))x1+$((bar_x + 4))+$((bar_y + bar_h / 6))" \
  -colorspace Gray -threshold 50% -format '%[fx:int(mean*100)]' info:)
share=$((bought * 100 / possible))
[ "$filled" -ge $((share - 8)) ] && [ "$filled" -le $((share + 8)) ] ||
  fail "the level select's upgrades bar reads $bought/$possible but fills $filled% of its track"
echo "upgrades.sh: the lesson bought the fryer and the plates, the coffee machine cost 150 coins, the screen closed both ways, and a restart kept the upgrades, the level select's bar filled as far as their count"
