#!/usr/bin/env bash
# Buys the chef's club subscription: after the first café level and the map's lesson, the club's
# plate in the shop shows the club's price; its button opens the club window, whose price button
# asks the billing stand-in; its sheet buys the subscription, the day's gift list opens over the
# window and its claim closes it, and the window then shows the time left instead of the price,
# the plate the time to the next gifts. The gifts are paid once. A restart the next day finds the
# club still running and the gifts kept; the plate offers the new day's gifts, its claim opens the
# gift list, which pays them once, and its star opens the club window. A start on the day after
# finds that day's gifts offered on the plate again.
# Pictures go to $SHOTS when it is set.
# tests/play/subscription.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: subscription.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "subscription.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "subscription.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

field() { sed "s/.*\"$2\":\\([0-9-]*\\).*/\\1/" <<<"${states[$1]}"; }

club=Subscription/Frame/Body
plate=Shop/Frame/Body/ClubInfo
play first 2026-01-05T09:00:00Z 1280x720 <<SCRIPT
$(first_level)
$(map_lesson)
$(close_select)
tap Buttons/Shop
until $plate/Buy 10
wait 1
shot $shots/subscription-plate-buy-16x9.png
tap $plate/Buy
until $club/Start 10
wait 1
state
shot $shots/subscription-window-16x9.png
tap $club/Start
until BillingBuy 10
shot $shots/subscription-sheet-16x9.png
tap BillingBuy
until SubscriptionGifts/Frame/Body/Claim 10
wait 1
state
shot $shots/subscription-gifts-16x9.png
tap SubscriptionGifts/Frame/Body/Claim
gone SubscriptionGifts/Frame/Body/Claim
wait 3
state
until $club/Ok 5
until $club/TimeLeft 5
shot $shots/subscription-active-16x9.png
tap $club/Ok
gone $club/Ok
wait 1
state
until $plate/Next 5
gone $plate/Claim 5
gone $plate/Buy 5
shot $shots/subscription-plate-next-16x9.png
SCRIPT
has 0 '"UISubscriptionWindow"'
has 1 '"UISubscriptionsReceivePanel"'         # the bought club shows the day's gifts
[ "$(field 1 gems)" -eq $(($(field 0 gems) + 15)) ] || fail "the club paid $(($(field 1 gems) - $(field 0 gems))) gems, not 15"
[ "$(field 1 coins)" -eq $(($(field 0 coins) + 500)) ] || fail "the club paid $(($(field 1 coins) - $(field 0 coins))) coins, not 500"
lacks 2 '"UISubscriptionsReceivePanel"'       # the claim closed the list ...
has 2 '"UISubscriptionWindow"'                # ... back on the club window
[ "$(field 2 gems)" -eq "$(field 1 gems)" ] || fail "the claim paid the gifts twice"
lacks 3 '"UISubscriptionWindow"'              # its OK button closed it
gems=$(field 2 gems)
coins=$(field 2 coins)

play second 2026-01-06T10:00:00Z 1024x768 <<SCRIPT
$(close_login)
state
tap Buttons/Shop
until $plate/Claim 10
wait 1
shot $shots/subscription-plate-claim-4x3.png
tap $plate/Claim
until SubscriptionGifts/Frame/Body/Claim 10
wait 1
state
tap SubscriptionGifts/Frame/Body/Claim
gone SubscriptionGifts/Frame/Body/Claim
wait 3
state
until $plate/Next 5
gone $plate/Claim 5
tap $plate/Club
until $club/Ok 10
until $club/TimeLeft 5
wait 1
state
shot $shots/subscription-next-day-4x3.png
key Escape
gone $club/Ok
wait 1
state
SCRIPT
[ "$(field 0 gems)" -eq "$gems" ] || fail "after the restart the player has $(field 0 gems) gems, not $gems"
[ "$(field 0 coins)" -eq "$coins" ] || fail "after the restart the player has $(field 0 coins) coins, not $coins"
has 1 '"UISubscriptionsReceivePanel"'         # the plate's claim opens the day's gifts ...
[ "$(field 1 gems)" -eq "$gems" ] || fail "the gift list paid before its claim"
[ "$(field 2 gems)" -eq $((gems + 15)) ] || fail "the next day's claim paid $(($(field 2 gems) - gems)) gems, not 15"
[ "$(field 2 coins)" -eq $((coins + 500)) ] || fail "the next day's claim paid $(($(field 2 coins) - coins)) coins, not 500"
has 3 '"UISubscriptionWindow"'                # the plate's star opens the club window
[ "$(field 3 gems)" -eq "$(field 2 gems)" ] || fail "the day's gifts were paid twice"
lacks 4 '"UISubscriptionWindow"'              # the back key closed it
gems=$(field 4 gems)

play third 2026-01-07T08:00:00Z 1280x720 <<SCRIPT
$(close_login)
tap Buttons/Shop
until $plate/Claim 10
wait 1
tap $plate/Claim
until SubscriptionGifts/Frame/Body/Claim 10
wait 1
tap SubscriptionGifts/Frame/Body/Claim
gone SubscriptionGifts/Frame/Body/Claim
wait 3
state
until $plate/Next 5
shot $shots/subscription-plate-third-day-16x9.png
SCRIPT
[ "$(field 0 gems)" -eq $((gems + 15)) ] || fail "on the third day the claim paid $(($(field 0 gems) - gems)) gems, not 15"
echo "subscription.sh: the club was bought through the billing sheet, its gifts were shown, claimed and paid once, and on each later day the shop's club plate offered that day's gifts and paid them once"
