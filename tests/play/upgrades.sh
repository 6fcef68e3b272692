#!/usr/bin/env bash
# Buys a kitchen upgrade and sees it kept: the bot wins the café's first four levels for coins,
# the level select opens the café's upgrades screen, the fryer ("Cooker") is bought for its 70
# coins and then offers its next level; the screen closes by its button and by the back key.
# A second run on the same data folder finds the fryer still upgraded, and the map's album
# button opens the album on San Francisco's customers (the only open city, so paging stays).
# tests/play/upgrades.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: upgrades.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "upgrades.sh: no simmerak-drive beside $program"; exit 1; }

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

{
  cat <<SCRIPT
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
SCRIPT
  for level in 2 3 4; do
    cat <<SCRIPT
until NextLevelButton 30
wait 6
tap sf.r1_pancakes_cafe
until LevelSelect/Frame/Body/Stage/Play 30
wait 1
expect LevelSelect/Frame/Body/Stage/Number Level $level-1
tap LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Continue 30
wait 1
tap LevelSuccess/Frame/Body/WithAd/Continue
SCRIPT
  done
  open_upgrades
  cat <<SCRIPT
expect $screen/Cooker/Caption/Price/Value 70
shot $shots/upgrades-before.png
state
tap $screen/Cooker
until UIRestaurantUpgradePopup/Frame/Body/Upgrade 10
wait 1
shot $shots/upgrade-popup.png
tap UIRestaurantUpgradePopup/Frame/Body/Upgrade
gone UIRestaurantUpgradePopup/Frame/Body/Upgrade 10
wait 1
expect $screen/Cooker/Caption/Price/Value 400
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

"$drive" --data-dir "$work/data" --size 1280x720 --seed 3 "$work/first.txt" >"$work/out" 2>"$work/err" ||
  fail "the first run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the first run failed"

mapfile -t states < <(grep '^{' "$work/out")
[ "${#states[@]}" -eq 4 ] || fail "expected 4 state lines, got ${#states[@]}"
coins() { sed 's/.*"coins":\([0-9]*\).*/\1/' <<<"${states[$1]}"; }
[ $(($(coins 0) - $(coins 1))) -eq 70 ] || fail "the fryer cost $(($(coins 0) - $(coins 1))) coins, not 70"
[[ "${states[1]}" == *'"sf.r1_pancake_cafe_upgrades"'* ]] || fail "the screen closed on buying"
[[ "${states[2]}" != *'"sf.r1_pancake_cafe_upgrades"'* ]] || fail "the close button left the screen open"
[[ "${states[3]}" != *'"sf.r1_pancake_cafe_upgrades"'* ]] || fail "the back key left the screen open"

{
  open_upgrades
  cat <<SCRIPT
expect $screen/Cooker/Caption/Price/Value 400
shot $shots/upgrades-restarted.png
key Escape
gone $screen/Cooker 10
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
key Escape
gone LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap ButtonSpecialCustomers
until UISpecialCustomersAlbumPanel/Frame/Body/City/Name 10
wait 1
expect UISpecialCustomersAlbumPanel/Frame/Body/City/Name San Francisco
expect UISpecialCustomersAlbumPanel/Frame/Body/Detail/Content/Unlocked/Name Surfer Sam
shot $shots/album.png
tap UISpecialCustomersAlbumPanel/Frame/Body/City/Next
wait 1
expect UISpecialCustomersAlbumPanel/Frame/Body/City/Name San Francisco
key Escape
gone UISpecialCustomersAlbumPanel/Frame/Body/City/Name 10
quit
SCRIPT
} >"$work/second.txt"
"$drive" --data-dir "$work/data" --size 1024x768 --seed 4 "$work/second.txt" >"$work/out" 2>"$work/err" ||
  fail "the second run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "the second run did not find the fryer upgraded"
echo "upgrades.sh: the fryer was bought for 70 coins, the screen closed both ways, and a restart kept the upgrade"
