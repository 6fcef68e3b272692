#!/usr/bin/env bash
# Arabic chosen over the Hong Kong map (tests/play/saves/hongkong) turns the rows around: the
# map's buttons run from the shop on the right, the Play button's word stands left of its middle
# (its icon leads from the right), the counters start with the lives on the right, each with its
# plus on the left; the city's progress bar fills from its star on the right, with its markers
# to the left of the star; the offers and quests under the counters start with the starter pack
# on the right and end with the weekly event, its time on the left of its button; a level's top
# bar reads from the time or guests left on the right, through the goal, to pause on the left;
# the level select's levels start at the right and its "next" arrow
# stands on the left; the album's next arrow too; the notifications request's Later answer stands
# right of its Yes, on the reader's first side; a level's pause window stands its sound switch
# right of its music one and its Quit level answer right of Continue; the daily quest card speaks
# Arabic, and the back key folds it rather than asking to quit; the shop's
# gem and coin packs start at the right, and its close button, on the left, closes the shop (the
# club's plate takes the other corner). English
# chosen again in the same run puts every one of them back. A new player on an Arabic system is
# asked for consent in Arabic, its answers turned around. An upgrade the coins cannot pay for,
# from the late save, shows its price on the right and the offer of coins and gems after it.
# The desktop's stand-ins for an advert and for the store's payment sheet speak Arabic too, the
# sheet's Buy on the left.
# Pictures go to $SHOTS when it is set.
# tests/play/mirror.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: mirror.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "mirror.sh: no simmerak-drive beside $program"; exit 1; }
. "$here/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "mirror.sh: $*"
  grep -a "^error\|^not whole" "$work/out" | head -8
  grep -a -A8 "ERROR\|runtime error\|AddressSanitizer" "$work/err" | head -20
  exit 1
}

# choose LANGUAGE: the settings' language panel, opened over the map; the back key returns from it
# to the settings, and again closes them.
choose() {
  cat <<STANZA
tap Settings
until UISettingsPanel/Frame/Body/Buttons/Language 10
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Language
until UILanguagePanel/Frame/Body/$1 10
wait 1
tap UILanguagePanel/Frame/Body/$1
wait 3
key Escape
gone UILanguagePanel/Frame/Body/$1 5
until UISettingsPanel/Frame/Body/Buttons/Language 5
wait 1
key Escape
gone UISettingsPanel/Frame/Body/Buttons/Language 5
wait 1
STANZA
}

# look: the map, the level select, the album, the notifications request (which no screen opens:
# the driver shows it) and the pause window of the next level (left, which costs a life; the
# lesson on losing one is followed back on the map), each written out in a tree after a state
# line.
look() {
  cat <<STANZA
state
tree
shot $shots/mirror-map-$1.png
tap UICityHUD/Offers/DailyQuests/Widget/DailyQuestsButton
wait 1
state
tree
shot $shots/mirror-quest-$1.png
key Escape
gone UICityHUD/Offers/DailyQuests/Widget/Display/Description 5
wait 1
gone UIQuitPopUp/Frame/Body/Stay 1
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
state
tree
shot $shots/mirror-select-$1.png
key Escape
gone LevelSelect/Frame/Body/Stage/Play 5
wait 1
tap UICityHUD/Buttons/ButtonSpecialCustomers
until UISpecialCustomersAlbumPanel/Frame/Body/City/Name 10
wait 1
state
tree
shot $shots/mirror-album-$1.png
key Escape
gone UISpecialCustomersAlbumPanel/Frame/Body/City/Name 5
wait 1
open UINotificationsRequestPopUp
until UINotificationsRequestPopUp/Frame/Body/Later 10
wait 1
state
tree
shot $shots/mirror-notify-$1.png
fit
tap UINotificationsRequestPopUp/Frame/Body/Later
gone UINotificationsRequestPopUp/Frame/Body/Later 5
wait 1
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap LevelSelect/Frame/Body/Stage/Play
until LevelStart/Frame/Body/Start 30
wait 1
tap LevelStart/Frame/Body/Start
until LevelHud/Pause 30
wait 3
tap LevelHud/Pause
until LevelPause/Frame/Body/Main/QuitLevel 10
wait 1
state
tree
shot $shots/mirror-pause-$1.png
tap LevelPause/Frame/Body/Main/QuitLevel
until LevelPause/Frame/Body/Quit/Leave 5
wait 1
tap LevelPause/Frame/Body/Quit/Leave
until NextLevelButton 30
wait 3
autoplay 0
wait 1
STANZA
}

# The shop's gem and coin tabs, each written out in a tree after a state line, then the shop
# closed by its close button, which a right-to-left reader finds on the left, where the club's
# plate must not cover it.
shop() {
  cat <<STANZA
tap UICityHUD/Buttons/Shop
until Shop/Frame/Body/Close 10
wait 1.5
tap ButtonGems
wait 1
state
tree
tap ButtonGold
wait 1
state
tree
tap Shop/Frame/Body/Close
gone Shop/Frame/Body/Close 5
wait 1
state
STANZA
}

mkdir -m 700 "$work/data"
cp "$here/saves/hongkong/"* "$work/data/"
play "arabic-and-back" 2026-01-06T12:00:00Z 1280x720 <<SCRIPT
$(close_login)
$(choose Arabic)
$(look ar)
$(shop)
$(choose English)
$(look en)
quit
SCRIPT

# The trees in the order looked at: the map, its daily quest card open, the level select, the
# album, the notifications request, the pause window, the shop's gem and coin tabs and the map
# after the shop in Arabic, then the first six in English.
trees=("ar map" "ar quest" "ar select" "ar album" "ar notify" "ar pause" "ar gems" "ar coins" "ar shop"
  "en map" "en quest" "en select" "en album" "en notify" "en pause")

# centre TREE PATH [TEXT]: the middle, across, of the object at PATH (below the canvas's safe
# area) in that tree; with TEXT, of the one at PATH that shows that text.
centre() {
  local n
  for n in "${!trees[@]}"; do [ "${trees[$n]}" = "$1" ] && break; done
  awk -v n=$((n + 1)) -v path="main/SafeArea/$2" -v text="${3:-}" '
    /^\{/ { ++seen; next }
    seen == n && $2 == path && (text == "" || index($0, "\"" text "\"")) { print $3 + int($5 / 2); exit }
  ' "$work/out"
}

# before TREE A B [TEXT-A TEXT-B]: in that tree A stands left of B.
before() {
  local a b
  a=$(centre "$1" "$2" "${4:-}")
  b=$(centre "$1" "$3" "${5:-}")
  [ -n "$a" ] && [ -n "$b" ] || fail "the $1 tree lacks $2 ${4:-}or $3 ${5:-}"
  [ "$a" -lt "$b" ] || fail "in the $1 tree $2 ${4:-}(at $a) is not left of $3 ${5:-}(at $b)"
}

hud=UICityHUD
select=LevelSelect/Frame/Body
album=UISpecialCustomersAlbumPanel/Frame/Body
level=$select/Levels/Content/Template/Button/Number
# Arabic: each row from the right.
before "ar map" $hud/Buttons/ButtonTravel $hud/Buttons/Shop
before "ar map" $hud/NextLevelButton/Word $hud/NextLevelButton
before "ar map" $hud/TopBar/Gems/Value $hud/TopBar/Lives/Value
before "ar map" $hud/TopBar/Lives/Plus $hud/TopBar/Lives/Value
before "ar map" $hud/Progress/Landmark/Stars $hud/Progress/Star/Count
offers=$hud/Offers
before "ar map" $offers/TimedPack/Open $offers/StarterPack/Widget
before "ar map" $offers/DailyQuests/Widget/DailyQuestsButton $offers/TimedPack/Open
before "ar map" $offers/CumulativeQuest/Widget/CumulativeQuestButton $offers/DailyQuests/Widget/DailyQuestsButton
before "ar map" $offers/CumulativeQuest/Widget/Time/Value $offers/CumulativeQuest/Widget/CumulativeQuestButton
before "ar select" $level $level 2 1
before "ar select" $select/Arrows/Next $select/Arrows/Previous
before "ar album" $album/City/Next $album/City/Previous
before "ar notify" UINotificationsRequestPopUp/Frame/Body/Yes UINotificationsRequestPopUp/Frame/Body/Later
pause=LevelPause/Frame/Body/Main
before "ar pause" $pause/Switches/Music/Toggle $pause/Switches/Sound/Toggle
before "ar pause" $pause/Continue $pause/QuitLevel
top=LevelHud/TopBar
before "ar pause" LevelHud/Pause $top/Progress/Value
before "ar pause" $top/Progress/Value $top/Restriction/Value
shelf=Shop/Frame/Body/Column/Main/Content/Content
before "ar gems" $shelf/Gems/ShopGems_GemsPackLarge/Title $shelf/Gems/ShopGemsItemAdvertisement/Title
before "ar coins" $shelf/Gold/ShopCoins_CoinsPackLarge/Title $shelf/Gold/ShopCoins_CoinsPackSpecial/Title
# English again, in the same run: each row from the left.
before "en map" $hud/Buttons/Shop $hud/Buttons/ButtonTravel
before "en map" $hud/NextLevelButton $hud/NextLevelButton/Word
before "en map" $hud/TopBar/Lives/Value $hud/TopBar/Gems/Value
before "en map" $hud/TopBar/Lives/Value $hud/TopBar/Lives/Plus
before "en map" $hud/Progress/Star/Count $hud/Progress/Landmark/Stars
before "en map" $offers/StarterPack/Widget $offers/TimedPack/Open
before "en map" $offers/TimedPack/Open $offers/DailyQuests/Widget/DailyQuestsButton
before "en map" $offers/DailyQuests/Widget/DailyQuestsButton $offers/CumulativeQuest/Widget/CumulativeQuestButton
before "en map" $offers/CumulativeQuest/Widget/CumulativeQuestButton $offers/CumulativeQuest/Widget/Time/Value
before "en select" $level $level 1 2
before "en select" $select/Arrows/Previous $select/Arrows/Next
before "en album" $album/City/Previous $album/City/Next
before "en notify" UINotificationsRequestPopUp/Frame/Body/Later UINotificationsRequestPopUp/Frame/Body/Yes
before "en pause" $pause/Switches/Sound/Toggle $pause/Switches/Music/Toggle
before "en pause" $pause/QuitLevel $pause/Continue
before "en pause" $top/Restriction/Value $top/Progress/Value
before "en pause" $top/Progress/Value LevelHud/Pause
# The daily quest card, opened over the map, speaks the language chosen there, not the one the
# map was shown in.
text_in() {
  local n
  for n in "${!trees[@]}"; do [ "${trees[$n]}" = "$1" ] && break; done
  awk -v n=$((n + 1)) -v path="main/SafeArea/$2" '
    /^\{/ { ++seen; next }
    seen == n && $2 == path { sub(/^[^"]*"/, ""); sub(/"$/, ""); print; exit }
  ' "$work/out"
}
card=UICityHUD/Offers/DailyQuests/Widget/Display/Description
arabic=$(text_in "ar quest" $card)
english=$(text_in "en quest" $card)
[ -n "$arabic" ] && [ -n "$english" ] || fail "the daily quest card did not open: '$arabic' '$english'"
case "$arabic" in *[A-Za-z]*) fail "the daily quest card reads in English after Arabic was chosen: $arabic" ;; esac
[ "$arabic" != "$english" ] || fail "the daily quest card did not turn back to English: $english"
# The close button closed the shop and opened nothing else (the club's window lay under it).
lacks 8 UIShopPanelController
lacks 8 UISubscriptionWindow
if grep -a -q "runtime error\|AddressSanitizer" "$work/err"; then fail "the sanitizers reported"; fi

# A new player whose system speaks Arabic is asked for consent in Arabic, Accept on the left,
# the reader's far side, as the game's other answers stand.
mkdir -m 700 "$work/new"
LANG=ar_SA.UTF-8 LC_ALL=ar_SA.UTF-8 "$drive" --data-dir "$work/new" --size 1280x720 --seed 3 \
  >"$work/consent" 2>>"$work/err" <<SCRIPT || fail "the first start in Arabic failed"
until ConsentAccept 30
wait 1.5
tree
quit
SCRIPT
dialog=ConsentDialog/Dialog/Frame/Body
# word PATH: the text the consent dialog's PATH shows; place PATH: its middle, across.
word() { awk -v path="$dialog/$1" '$1 == path { sub(/^[^"]*"/, ""); sub(/"$/, ""); print; exit }' "$work/consent"; }
place() { awk -v path="$dialog/$1" '$1 == path { print $2 + int($4 / 2); exit }' "$work/consent"; }
for part in Title Well/Content/FirstRunText ConsentAccept/Word ConsentDecline/Word; do
  said=$(word $part)
  [ -n "$said" ] || fail "the consent dialog shows no $part"
  case "${said//Ember Banquet/}" in *[A-Za-z]*) fail "the consent dialog's $part reads in English: $said" ;; esac
done
[ "$(place ConsentAccept)" -lt "$(place ConsentDecline)" ] ||
  fail "the consent dialog's Accept does not stand left of Decline in Arabic"

# An upgrade the coins cannot pay for, from the late save (tests/play/saves/festival), whose coins
# fall short of the café's cooker: its price and the offer of all coins plus gems read side by
# side, so in Arabic the price stands on the right, where the reader starts, and the offer after
# it on the left.
mkdir -m 700 "$work/late"
cp "$here/saves/festival/"* "$work/late/"
"$drive" --data-dir "$work/late" --size 1280x720 --seed 5 --now 2026-01-06T12:00:00Z \
  >"$work/upgrade" 2>>"$work/err" <<SCRIPT || fail "the upgrade run in Arabic failed"
$(close_login)
$(choose Arabic)
tap NextLevelButton
until LevelSelect/Frame/Body/Upgrades/Open 10
wait 1
tap LevelSelect/Frame/Body/Upgrades/Open
until sf.r1_pancake_cafe_upgrades/Frame/Body/Cooker 10
wait 1.5
tap sf.r1_pancake_cafe_upgrades/Frame/Body/Cooker
until UIRestaurantUpgradePopup/Frame/Body/Alternative/Or 10
wait 1
tree
quit
SCRIPT
! grep -a -q "^error" "$work/upgrade" || fail "a command of the upgrade run failed: $(grep -a -m1 "^error" "$work/upgrade")"
offer=main/SafeArea/UIRestaurantUpgradePopup/Frame/Body
# middle PATH: the middle, across, of the upgrade offer's PATH in that tree.
middle() { awk -v path="$offer/$1" '$2 == path { print $3 + int($5 / 2); exit }' "$work/upgrade"; }
price=$(middle Price/Value) or=$(middle Alternative/Or) coins=$(middle Alternative/Coins)
[ -n "$price" ] && [ -n "$or" ] && [ -n "$coins" ] || fail "the upgrade offer shows no price or no offer of gems"
[ "$or" -lt "$price" ] || fail "the upgrade offer's price (at $price) does not stand right of its offer of gems (at $or) in Arabic"
[ "$coins" -lt "$or" ] || fail "the upgrade offer's \"or\" (at $or) does not stand right of the coins it offers (at $coins) in Arabic"

# The desktop's stand-ins for an advert and for the store's payment sheet speak the language
# chosen, as every other window does, and the sheet's answers trade places: Buy on the left.
mkdir -m 700 "$work/stand-ins"
cp "$here/saves/hongkong/"* "$work/stand-ins/"
"$drive" --data-dir "$work/stand-ins" --size 1280x720 --seed 5 --now 2026-01-06T12:00:00Z \
  >"$work/stand-ins.out" 2>>"$work/err" <<SCRIPT || fail "the stand-ins' run in Arabic failed"
$(close_login)
$(choose Arabic)
tap UICityHUD/Buttons/Shop
until Shop/Frame/Body/Close 10
wait 1.5
tap ButtonGems
wait 1
tap ShopGemsItemAdvertisement/Body/Watch
until AdSkip 10
wait 1
tree
tap AdSkip
gone AdSkip 5
wait 1
tap Shop/Frame/Body/ClubInfo/Buy
until Subscription/Frame/Body/Start 10
wait 1
tap Subscription/Frame/Body/Start
until BillingCancel 10
wait 1
tree
tap BillingCancel
gone BillingCancel 5
quit
SCRIPT
# shown PATH: the text at PATH (from the stand-in's own canvas) in that run; across PATH: its
# middle, across.
shown() { awk -v path="$1" '$1 == path { sub(/^[^"]*"/, ""); sub(/"$/, ""); print; exit }' "$work/stand-ins.out"; }
across() { awk -v path="$1" '$1 == path { print $2 + int($4 / 2); exit }' "$work/stand-ins.out"; }
advert=AdvertOverlay/Advert/Frame/Body
sheet=BillingSheet/Sheet/Frame/Body
for part in $advert/Title $advert/Well/Content/AdvertText $advert/AdSkip/Word $sheet/Title \
  $sheet/Well/Content/SimulatedText $sheet/BillingCancel/Word $sheet/BillingPayLater/Word \
  $sheet/BillingBuy/Word; do
  words=$(shown $part)
  [ -n "$words" ] || fail "the stand-ins show no $part"
  case "$words" in *[A-Za-z]*) fail "the stand-ins' $part reads in English: $words" ;; esac
done
buy=$(across $sheet/BillingBuy)
cancel=$(across $sheet/BillingCancel)
[ -n "$buy" ] && [ -n "$cancel" ] && [ "$buy" -lt "$cancel" ] ||
  fail "the payment sheet's Buy (at $buy) does not stand left of Cancel (at $cancel) in Arabic"

echo "mirror.sh: Arabic turns the map's rows, its offers and quests, a level's top bar, the level select's and the album's rows around, the notifications request's and the pause window's rows and the shop's packs too, and leaves its close button uncovered, and English puts them back; a new Arabic player is asked for consent in Arabic; an upgrade's price stands before the offer of gems; the advert's and payment sheet's stand-ins speak Arabic"
