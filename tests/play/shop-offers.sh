#!/usr/bin/env bash
# The live offers of a city entry: after the first café level and the map's lesson (no offer
# while a lesson runs), coming back to the map from the second level opens the starter pack's
# popup, and from the third the weekly offer's; each group is offered once, so the fourth return
# shows none. Each popup dims the map behind it, as the other popups over the map do. Pictures of
# the popups go to $SHOTS when it is set.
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

seed=3

play first 2026-01-05T09:00:00Z 1024x768 <<SCRIPT
$(first_level)
$(map_lesson)
state
wait 1
$(play_stage)
until SpecialOfferStarterPack/Frame/Body/Close 40
wait 2
state
shot $shots/offer-starter-4x3.png
tap SpecialOfferStarterPack/Frame/Body/Close
gone SpecialOfferStarterPack/Frame/Body/Close
wait 1
shot $shots/map-after-starter-4x3.png
autoplay 0
$(next_level)
until SpecialOfferCyclic/Frame/Body/Close 10
wait 2
state
shot $shots/offer-cyclic-4x3.png
tap SpecialOfferCyclic/Frame/Body/Close
gone SpecialOfferCyclic/Frame/Body/Close
wait 1
shot $shots/map-after-cyclic-4x3.png
autoplay 0
$(next_level)
wait 2
state
SCRIPT
lacks 0 '"UISpecialOffer'                       # no offer while the map's lesson runs
has 1 '"UISpecialOfferStarterPackPanel"'
has 2 '"UISpecialOfferCyclicPanel"'
lacks 2 '"UISpecialOfferStarterPackPanel"'      # one offer per entry, each once
lacks 3 '"UISpecialOffer'
for offer in starter cyclic; do
  dims_map "$shots/offer-$offer-4x3.png" "$shots/map-after-$offer-4x3.png" ||
    fail "the $offer offer leaves the map behind it undimmed"
done

echo "shop-offers.sh: coming back to the map offered the starter pack, then the weekly offer, each once, each over the map dimmed"
