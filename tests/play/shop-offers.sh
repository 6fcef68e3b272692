#!/usr/bin/env bash
# The live offers of a city entry: after the first café level and the map's lesson (no offer
# while a lesson runs), coming back to the map from the second level opens the starter pack's
# popup, and from the third the weekly offer's; each group is offered once, so the fourth return
# shows none. Pictures of the popups go to $SHOTS when it is set.
# tests/play/shop-offers.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: shop-offers.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "shop-offers.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "shop-offers.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

# play NAME DATE SIZE: the script on standard input, on the shared data, at that date.
play() {
  "$drive" --data-dir "$work/data" --size "$3" --seed 3 --now "$2" >"$work/out" 2>"$work/err" ||
    fail "the $1 run failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the $1 run failed"
  mapfile -t states < <(grep '^{' "$work/out")
}
has() { [[ "${states[$1]}" == *"$2"* ]] || fail "state $(($1 + 1)) lacks $2: ${states[$1]}"; }
lacks() { [[ "${states[$1]}" != *"$2"* ]] || fail "state $(($1 + 1)) still has $2: ${states[$1]}"; }

# next: from the map, the next level's window, its stage played by the bot and won, back to the
# map.
next='tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Continue 30
wait 1
tap LevelSuccess/Frame/Body/WithAd/Continue
until NextLevelButton 30
wait 6'

play first 2026-01-05T09:00:00Z 1024x768 <<SCRIPT
$(first_level)
$(map_lesson)
state
wait 1
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Continue 30
wait 1
tap LevelSuccess/Frame/Body/WithAd/Continue
until SpecialOfferStarterPack/Frame/Body/Close 40
wait 2
state
shot $shots/offer-starter-4x3.png
tap SpecialOfferStarterPack/Frame/Body/Close
gone SpecialOfferStarterPack/Frame/Body/Close
autoplay 0
$next
until SpecialOfferCyclic/Frame/Body/Close 10
wait 2
state
shot $shots/offer-cyclic-4x3.png
tap SpecialOfferCyclic/Frame/Body/Close
gone SpecialOfferCyclic/Frame/Body/Close
autoplay 0
$next
wait 2
state
SCRIPT
lacks 0 '"UISpecialOffer'                       # no offer while the map's lesson runs
has 1 '"UISpecialOfferStarterPackPanel"'
has 2 '"UISpecialOfferCyclicPanel"'
lacks 2 '"UISpecialOfferStarterPackPanel"'      # one offer per entry, each once
lacks 3 '"UISpecialOffer'

echo "shop-offers.sh: coming back to the map offered the starter pack, then the weekly offer, each once"
