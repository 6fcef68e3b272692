#!/usr/bin/env bash
# Buys a gem pack with simulated money: after the first won level and the map's lesson (which
# ends on the café's level select, closed by the back key) the gems counter's plus opens
# the shop on its gems tab, whole as the bundles tab is (no count under a picture or a button
# drawn after it), the handful of forty gems asks the billing stand-in, whose sheet buys
# it, and once the shop is closed the gems reach the counter. (The first tap signs the player in to the game services,
# which a purchase for money needs; the second one buys. After the restart the day's login
# greeting is closed unclaimed.) The sheet shows the price as the pack's button does. A restart finds them still there; a second purchase cancelled
# on the sheet, by the back key and then by its Cancel, leaves the shop open, with nothing over it
# and no gems more.
# tests/play/shop-money.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: shop-money.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "shop-money.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "shop-money.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

pack=ShopGems_GemsPackSmall/Body
# The sheet names the product and its price as the pack's button does, each part read from the
# left (the marks keep an Arabic name from turning the price round).
lrm=$'\u200e'

"$drive" --data-dir "$work/data" --size 1920x1080 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(first_level)
$(map_lesson)
$(close_select)
state
tap TopBar/Gems/Plus
until $pack/Buy
wait 1
expect $pack/Count x40
expect $pack/Buy/Label 1.99 EUR
fit
tap ButtonBundles
wait 1
fit
tap ButtonGems
until $pack/Buy
wait 1
tap $pack/Buy
wait 1
tap $pack/Buy
until BillingBuy
expect ProductText ${lrm}Handful  ${lrm}1.99 EUR
shot $shots/shop-money-sheet.png
tap BillingBuy
gone BillingBuy
wait 2
state
key Escape
gone $pack/Buy
wait 6
tree
quit
SCRIPT
  fail "the first run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the first run failed"

mapfile -t states < <(grep '^{' "$work/out")
[ "${#states[@]}" -eq 2 ] || fail "expected 2 state lines, got ${#states[@]}"
gems() { sed 's/.*"gems":\([0-9-]*\).*/\1/' <<<"$1"; }
before=$(gems "${states[0]}")
bought=$(gems "${states[1]}")
[ "$bought" -eq $((before + 40)) ] || fail "the pack gave $((bought - before)) gems, not 40"
shown=$(grep -m1 "UICityHUD/TopBar/Gems/Value " "$work/out" | sed 's/.*"\(.*\)"$/\1/')
[ "$shown" = "$bought" ] || fail "the gems counter shows $shown, not $bought"

"$drive" --data-dir "$work/data" --size 1920x1080 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(close_login)
state
tap TopBar/Gems/Plus
until $pack/Buy
wait 1
tap $pack/Buy
wait 1
tap $pack/Buy
until BillingCancel
key Escape
gone BillingCancel 5
wait 3
state
tap $pack/Buy
until BillingCancel
tap BillingCancel
gone BillingCancel
wait 3
state
quit
SCRIPT
  fail "the run after the restart failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the run after the restart failed"
after=$(gems "$(grep -m1 '^{' "$work/out")")
[ "$after" -eq "$bought" ] || fail "after the restart the player has $after gems, not $bought"
# The purchase cancelled on the sheet, by the back key and then by its button, leaves the player
# in the shop: the back key is the sheet's alone, the greeting put away before does not come back
# over it, and no gems came.
for n in 2 3; do
  cancelled=$(grep '^{' "$work/out" | sed -n ${n}p)
  grep -q '"UIShopPanelController"' <<<"$cancelled" || fail "the cancelled purchase closed the shop: $cancelled"
  ! grep -q '"UIDailyLoginPanel"' <<<"$cancelled" ||
    fail "the cancelled purchase brought the day's login greeting back over the shop"
  [ "$(gems "$cancelled")" -eq "$bought" ] || fail "the cancelled purchase changed the gems"
done
echo "shop-money.sh: a gem pack was bought with simulated money, reached the counter and outlived a restart"
