#!/usr/bin/env bash
# Revenue analytics from real play, read in the SDK stand-ins' record of calls. A patch gives
# the ad and purchase revenue thresholds out of order. Two rewarded videos (the won level's
# double-coins offer) and two gem packs bought with simulated money, over two starts, give each
# threshold's event once, in ascending order, and a third start adds none. A player who
# declined the consent at the first start plays the same: the revenue sums grow as much, but
# no analytics event is sent and no once-only mark is used up. Last, the chef's club bought at
# one start and renewed by the store when its month has passed counts as purchase revenue, at the
# next start and again while the game runs.
# tests/play/revenue.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: revenue.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "revenue.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "revenue.sh: $*"
  grep -v "^ok$" "$work/out" 2>/dev/null | grep -v "^Canvas\|^Kitchen\|^CityUI\|^Core UI" | tail -20
  grep -a "ERROR\|runtime error" "$work/err" 2>/dev/null | head -20
  exit 1
}

# Ads pay 0.001 a video on the desktop; the small gem pack costs 1.99.
cat >"$work/thresholds.json" <<'JSON'
{"businessLogic":{
  "firebaseAdRevenueThresholds":{"thresholds":[0.0015,0,0.0005],"eventsEnabled":true},
  "mmpIapRevenueThresholds":{"thresholds":[3,0,1],"eventsEnabled":true},
  "facebookIapRevenueThresholds":{"thresholds":[3,1],"eventsEnabled":true}}}
JSON

# From the map, the next level won and its coins doubled by a rewarded video watched to its end.
video_level() {
  cat <<'STANZA'
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Double 30
wait 1
tap LevelSuccess/Frame/Body/WithAd/Double
until Advert/Frame/Body/AdCountdown 10
gone Advert/Frame/Body/AdCountdown 20
wait 2
until LevelSuccess/Frame/Body/WithoutAd/Continue 10
tap LevelSuccess/Frame/Body/WithoutAd/Continue
until NextLevelButton 30
wait 6
STANZA
}
# The small gem pack bought from the top bar (the run's first tap signs the player in to the
# game services, which a purchase for money needs; the second one buys).
pack=ShopGems_GemsPackSmall/Body
gem_pack() {
  cat <<STANZA
tap TopBar/Gems/Plus
until $pack/Buy
wait 1
tap $pack/Buy
wait 1
tap $pack/Buy
until BillingBuy
tap BillingBuy
gone BillingBuy
wait 2
key Escape
gone $pack/Buy
wait 6
STANZA
}

data="$work/data"
fresh() { rm -rf "$data" && mkdir -p "$data" && chmod 700 "$data"; }
run() {  # run DATE: one start of the game on the data folder, the script on standard input
  "$drive" --data-dir "$data" --size 1280x720 --seed 5 --now "$1" --patch "$work/thresholds.json" \
    >"$work/out" 2>"$work/err" || fail "the run at $1 failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the run at $1 failed"
}
calls() { cat "$data/sdk-calls.jsonl"; }
# events BRIDGE CALL PREFIX: the names of that bridge's events starting with PREFIX, in order.
events() {
  calls | { grep "\"bridge\":\"$1\",\"call\":\"$2\"" || true; } |
    sed -n "s/.*\"arguments\":\[\"\($3[a-z0-9_]*\)\".*/\1/p"
}
pref() { sqlite3 "$data/preferences.db" "SELECT value FROM preferences WHERE key = '$1'"; }
day1=2026-01-05T09:00:00Z
day2=2026-01-06T09:00:00Z
day3=2026-01-07T09:00:00Z

# two_days OPENING: a new player's first start, opened by the stanza OPENING (the consent
# answered and the first level won), and the next day's start, each with one video and one pack.
two_days() {
  fresh
  run $day1 <<SCRIPT
$($1)
$(map_lesson)
$(close_select)
$(video_level)
$(offer_away SpecialOfferStarterPack)
$(gem_pack)
quit
SCRIPT
  run $day2 <<SCRIPT
$(close_login)
$(video_level)
$(gem_pack)
quit
SCRIPT
}

# Consent accepted; a third start adds nothing.
two_days first_level
run $day3 <<SCRIPT
$(close_login)
wait 5
quit
SCRIPT
ad=$(events analytics logEvent ad_revenue_over_ | tr '\n' ' ')
[ "$ad" = "ad_revenue_over_0_0005 ad_revenue_over_0_0015 " ] ||
  fail "the ad revenue thresholds sent: $ad"
mmp=$(events attribution sendEvent iap_revenue_over_ | tr '\n' ' ')
[ "$mmp" = "iap_revenue_over_1_mmp iap_revenue_over_3_mmp " ] ||
  fail "the purchase thresholds sent to attribution: $mmp"
fb=$(events social logAppEvent iap_revenue_over_ | tr '\n' ' ')
[ "$fb" = "iap_revenue_over_1_fb iap_revenue_over_3_fb " ] ||
  fail "the purchase thresholds sent to the social SDK: $fb"
[ "$(pref ZK_LIFETIME_IAP_REVENUE)" = 3.98 ] || fail "the purchase sum is $(pref ZK_LIFETIME_IAP_REVENUE)"
accepted_ads=$(pref ZK_LIFETIME_REVENUE)
[ "$(pref event_ad_revenue_over_0_0005_tracked)" = 1 ] || fail "the sent threshold left no mark"

# Consent declined: the same play.
declined_first_level() { first_level | sed 's/ConsentAccept/ConsentDecline/'; }
two_days declined_first_level
[ "$(pref ZK_LIFETIME_IAP_REVENUE)" = 3.98 ] ||
  fail "declined, the purchase sum is $(pref ZK_LIFETIME_IAP_REVENUE)"
[ "$(pref ZK_LIFETIME_REVENUE)" = "$accepted_ads" ] ||
  fail "declined, the ad sum is $(pref ZK_LIFETIME_REVENUE), not $accepted_ads"
sent=$(calls | grep -c '"bridge":"analytics","call":"logEvent"' || true)
[ "$sent" -eq 0 ] || fail "declined, $sent analytics events were sent"
marks=$(sqlite3 "$data/preferences.db" "SELECT count(*) FROM preferences WHERE key LIKE 'event_%_tracked'")
[ "$marks" -eq 0 ] || fail "declined, $marks once-only marks were used up"

# The chef's club, bought on the first day, is renewed at the start a month later and again
# while that run goes on past the next month: each renewal adds its price to the purchase sum
# (the first purchase of a subscription is not counted).
fresh
club=Subscription/Frame/Body
run $day1 <<SCRIPT
$(first_level)
$(map_lesson)
$(close_select)
tap Buttons/Shop
until Shop/Frame/Body/ClubInfo/Buy 10
wait 1
tap Shop/Frame/Body/ClubInfo/Buy
until $club/Start 10
wait 1
tap $club/Start
until BillingBuy 10
tap BillingBuy
until SubscriptionGifts/Frame/Body/Claim 10
wait 1
tap SubscriptionGifts/Frame/Body/Claim
gone SubscriptionGifts/Frame/Body/Claim
wait 3
quit
SCRIPT
[ -z "$(pref ZK_LIFETIME_IAP_REVENUE)" ] || fail "the club's first purchase counted as a renewal"
run 2026-02-05T09:00:00Z <<SCRIPT
until NextLevelButton 60
wait 5
SCRIPT
[ "$(pref ZK_LIFETIME_IAP_REVENUE)" = 4.99 ] ||
  fail "the renewal at the start gave a purchase sum of $(pref ZK_LIFETIME_IAP_REVENUE)"
run 2026-02-05T09:00:00Z <<SCRIPT
until NextLevelButton 60
wait 5
skip-time 2592000
wait 70
SCRIPT
[ "$(pref ZK_LIFETIME_IAP_REVENUE)" = 9.98 ] ||
  fail "the renewal while playing gave a purchase sum of $(pref ZK_LIFETIME_IAP_REVENUE)"
[ "$(events social logAppEvent custom_iap_fb_sdk | wc -l)" -eq 2 ] ||
  fail "not one purchase event a renewal: $(events social logAppEvent custom_iap_fb_sdk | wc -l)"
echo "revenue.sh: unsorted thresholds fired once each, in order, over restarts; declined, the sums"
echo "grew without analytics events or marks; the club's renewals counted as purchase revenue"
