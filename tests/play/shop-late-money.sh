#!/usr/bin/env bash
# Every kind of purchase for simulated money that a late player meets, from the festival save on
# the grill party's second day: the starter pack's popup (its price button asks the billing
# stand-in at once, and the sheet's Buy gives its 80 gems), the limited pack (its sheet cancelled
# by its Cancel), the shop's weekly offer (bought: 120 gems and 2000 coins), a gem pack of the
# shop (the first tap may sign the player in to the game services; the sheet comes by the second
# at the latest and the back key cancels it) and a bundle (bought: 100 gems). Each purchase ends
# with the window it was started from still open, the gems and coins changed by what was bought
# and nothing else, and no activity window left over it: a purchase that ends leaves the game as
# it was taking taps.
# tests/play/shop-late-money.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: shop-late-money.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "shop-late-money.sh: no simmerak-drive beside $program"; exit 1; }
here=$(dirname "$0")
. "$here/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "shop-late-money.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

mkdir -p "$work/data"
cp "$here/saves/festival/"* "$work/data/"
lrm=$'\u200e'
gems=ShopGems_GemsPackSmall/Body/Buy

"$drive" --data-dir "$work/data" --size 1280x720 --seed 3 --now 2026-01-06T12:00:00Z \
  >"$work/out" 2>"$work/err" <<SCRIPT ||
$(close_login)
state
tap StarterPack/Widget
until StarterPack/OfferA/Buy
wait 1
tap StarterPack/OfferA/Buy
until BillingBuy 5
expect ProductText ${lrm}Quick start  ${lrm}1.99 EUR
tap BillingBuy
gone BillingBuy
wait 3
state
key Escape
gone StarterPack/OfferA/Buy
wait 2
tap TimedPack/Open
until TimedBundlePack/Frame/Body/Breakfast/Body/Buy
wait 1
tap TimedBundlePack/Frame/Body/Breakfast/Body/Buy
until BillingCancel 5
tap BillingCancel
gone BillingCancel
wait 2
state
key Escape
gone TimedBundlePack/Frame/Body/Breakfast/Body/Buy
wait 2
tap TopBar/Gems/Plus
until Cyclic/OfferA/Buy
wait 1
tap Cyclic/OfferA/Buy
until BillingBuy 5
tap BillingBuy
gone BillingBuy
wait 3
state
tap $gems
wait 1
tap $gems
until BillingCancel 5
key Escape
gone BillingCancel 5
wait 3
state
tap ButtonBundles
until ShopBundle_BundleStarter/Body/Buy
wait 1
tap ShopBundle_BundleStarter/Body/Buy
until BillingBuy 5
tap BillingBuy
gone BillingBuy
wait 3
state
quit
SCRIPT
  fail "the run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the run failed"
mapfile -t states < <(grep '^{' "$work/out")
[ "${#states[@]}" -eq 6 ] || fail "expected 6 state lines, got ${#states[@]}"
number() { sed -n "s/.*\"$2\":\([0-9-]*\).*/\1/p" <<<"$1"; }
check() { # INDEX WINDOW GEMS COINS WHAT
  local state=${states[$1]}
  [[ "$state" != *'"ActivityWindow"'* ]] || fail "$5 left the activity window up: $state"
  [[ "$state" == *"\"$2\""* ]] || fail "$5 closed $2: $state"
  [ "$(number "$state" gems)" -eq "$3" ] || fail "$5 left $(number "$state" gems) gems, not $3"
  [ "$(number "$state" coins)" -eq "$4" ] || fail "$5 left $(number "$state" coins) coins, not $4"
}
gems0=$(number "${states[0]}" gems)
coins0=$(number "${states[0]}" coins)
check 1 UISpecialOfferStarterPackPanel $((gems0 + 80)) "$coins0" "the starter pack bought"
check 2 UITimedBundlePackPanel $((gems0 + 80)) "$coins0" "the limited pack cancelled"
check 3 UIShopPanelController $((gems0 + 200)) $((coins0 + 2000)) "the weekly offer bought"
check 4 UIShopPanelController $((gems0 + 200)) $((coins0 + 2000)) "the gem pack cancelled"
check 5 UIShopPanelController $((gems0 + 300)) $((coins0 + 2000)) "the bundle bought"
echo "shop-late-money.sh: the late save's offers, gem pack and bundle each ended as bought or cancelled, with no activity window left"
