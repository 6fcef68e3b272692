#!/usr/bin/env bash
# Buys a booster pack with gems in the shop: after two won levels (and the map's lesson, which
# ends on the café's level select, and the second level's combo lesson) the city HUD's shop button
# opens the shop, the boosters tab sells two more-customers boosters for twenty gems, a second
# pack that the gems no longer cover opens the gems popup instead (the back key closes it, the
# shop's close button closes the shop), and the gems counter's plus opens the shop on its gems
# tab. A restart (past the day's login greeting) finds the boosters and the balance as they
# were left.
# tests/play/shop-gems.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: shop-gems.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "shop-gems.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "shop-gems.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

booster=ShopBoost_BoostMoreCustomers/Body

"$drive" --data-dir "$work/data" --size 1280x720 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(first_level)
$(map_lesson)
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
wait 6
autoplay 0
wait 1
$(offer_away SpecialOfferStarterPack)
tap Buttons/Shop
until ButtonBoosts
wait 1
tap ButtonBoosts
until $booster/Buy
wait 1
expect $booster/Owned You have: 1
state
tap $booster/Buy
wait 1
expect $booster/Owned You have: 3
state
tap $booster/Buy
until ShopGems/Frame/Body/Primary/Body/Buy
wait 1
shot $shots/shop-gems-popup.png
state
key Escape
gone ShopGems/Frame/Body/Primary/Body/Buy
wait 1
state
tap Shop/Frame/Body/Close
gone ButtonBoosts
wait 1
state
tap TopBar/Gems/Plus
until ShopGems_GemsPackSmall/Body/Buy
wait 1
state
key Escape
gone ButtonBoosts
quit
SCRIPT
  fail "the first run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the first run failed"

mapfile -t states < <(grep '^{' "$work/out")
[ "${#states[@]}" -eq 6 ] || fail "expected 6 state lines, got ${#states[@]}"
has() { [[ "${states[$1]}" == *"$2"* ]] || fail "state $(($1 + 1)) lacks $2: ${states[$1]}"; }
lacks() { [[ "${states[$1]}" != *"$2"* ]] || fail "state $(($1 + 1)) still has $2: ${states[$1]}"; }
gems() { sed 's/.*"gems":\([0-9-]*\).*/\1/' <<<"${states[$1]}"; }

has 0 '"UIShopPanelController"'
before=$(gems 0)
[ "$(gems 1)" -eq $((before - 20)) ] || fail "the pack cost $((before - $(gems 1))) gems, not 20"
has 2 '"UIAdditionalShopPanel"'      # too few gems for a second pack: the gems popup
[ "$(gems 2)" -eq "$(gems 1)" ] || fail "the refused pack took gems"
lacks 3 '"UIAdditionalShopPanel"'    # the back key closed the popup ...
has 3 '"UIShopPanelController"'      # ... and left the shop
lacks 4 '"UIShopPanelController"'    # the close button closed the shop
has 5 '"UIShopPanelController"'      # the gems counter opened it again

"$drive" --data-dir "$work/data" --size 1280x720 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(close_login)
state
tap Buttons/Shop
until ButtonBoosts
wait 1
tap ButtonBoosts
until $booster/Buy
wait 1
expect $booster/Owned You have: 3
quit
SCRIPT
  fail "the run after the restart failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command after the restart failed"
after=$(grep -m1 '^{' "$work/out" | sed 's/.*"gems":\([0-9-]*\).*/\1/')
[ "$after" -eq "$(gems 1)" ] || fail "after the restart the player has $after gems, not $(gems 1)"
echo "shop-gems.sh: a booster pack was bought for gems, the gems popup and the shop closed by the back key and by their buttons, and the purchase outlived a restart"
