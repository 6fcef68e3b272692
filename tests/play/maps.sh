#!/usr/bin/env bash
# The Hong Kong map from a kept save (tests/play/saves/hongkong: the noodle bar won to its end,
# the dim sum parlour's first level won), at 16:9, 4:3 and 21:9. The map opens on the latest
# restaurant, the parlour, whole on screen; a tap on each building, as a player aims it at the
# part that shows, opens that building's window and no HUD widget's: the noodle bar and the
# parlour their level selects (the noodle bar's arrows on to the parlour and back, each arrow
# whole inside the window's frame on both), the Peak its landmark card; the shop opened
# over it leaves the top bar's counters in view. The café's level select, with no other restaurant open, shows no arrows. With Arabic chosen over the map, the
# Play button's line names the next level in Arabic. The day's quest card opens over the Hong
# Kong map, in both languages, whole and clear of the HUD's other widgets, and the back key folds
# it.
# Every city's map, in the states a player meets it (San Francisco early with its landmarks
# locked, the festival open and the weekly event on; Naples just arrived in and half way; Hong
# Kong just arrived in and every restaurant finished; San Francisco and Naples finished), at each
# size, each from a kept save (tests/play/saves): no HUD widget lies over a building's footprint,
# its lock or its name plate, every building stands whole on screen in the first view, with no
# drag, and a tap on each building reaches it. A finished city's Play button offers the choice
# of city.
# Pictures go to $SHOTS when it is set.
# tests/play/maps.sh PROGRAM [SIZE...]   (the driver is found beside the game; the three sizes
# by default, and the Arabic map with 1024x768)
set -euo pipefail
program=$(realpath "${1:?usage: maps.sh PROGRAM [SIZE...]}")
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080 1024x768 2560x1080)
for size in "${sizes[@]}"; do
  [[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "maps.sh: a size is WIDTHxHEIGHT, not $size"; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "maps.sh: no simmerak-drive beside $program"; exit 1; }
. "$here/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "maps.sh: $*"
  grep -a "^error\|^not whole" "$work/out" | head -8
  grep -a -A8 "ERROR\|runtime error\|AddressSanitizer" "$work/err" | head -20
  exit 1
}

# quest_card PICTURE: the day's quest card opened, whole and drawn over the HUD without hiding
# any of its other widgets, then folded by the back key, which asks nothing more.
quest_card() {
  cat <<STANZA
tap DailyQuestsButton
wait 1
fit
shot $shots/$1.png
key Escape
wait 1
gone QuitPopUp/Frame/Body/Stay 1
STANZA
}

# rect_of NAME: "X Y W H" of the named object in the last run's tree, as the driver gave it.
rect_of() {
  awk -v name="$1" '$1 == name { print $2, $3, $4, $5; exit }' "$work/out"
}

# clear_of_hud RUN: in the last run's tree, no widget of the city HUD overlaps a building's
# footprint, lock, name or progress on screen (by more than a hair of outline).
clear_of_hud() {
  awk -v run="$1" '
    function overlap(a, b,   pa, pb) {
      split(a, pa); split(b, pb)
      return pa[1] + 3 < pb[1] + pb[3] && pb[1] + 3 < pa[1] + pa[3] &&
             pa[2] + 3 < pb[2] + pb[4] && pb[2] + 3 < pa[2] + pa[4]
    }
    $1 ~ /^(sf|nap|hk)\.[a-z0-9_]+(\/LockedIcon|\/Name\/Face\/Value|\/Name\/Progress\/Face\/Value)?$/ {
      world[$1] = $2 " " $3 " " $4 " " $5
    }
    $1 == "Canvas" && $2 ~ /\/UICityHUD\// { hud[$2] = $3 " " $4 " " $5 " " $6 }
    END {
      bad = 0
      for (w in world) for (h in hud) if (overlap(world[w], hud[h])) {
        print "maps.sh: " run ": " h " lies over " w; bad = 1
      }
      if (length(world) == 0) { print "maps.sh: " run ": no building on screen"; bad = 1 }
      exit bad
    }' "$work/out" || fail "a HUD widget covers the map in the $1 run"
}

# whole_in_view RUN BUILDING...: in the last run's first tree, the map's first view, each
# building's footprint lies whole inside the screen: a player sees the whole city without
# dragging the map.
whole_in_view() {
  local run=$1 building x y w h
  shift
  for building in "$@"; do
    building=${building%%/*}
    read -r x y w h <<<"$(rect_of "$building")"
    [ -n "${h:-}" ] || fail "$run: $building is not on screen in the first view"
    awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v W="$width" -v H="$height" \
      'BEGIN { exit !(x >= 0 && y >= 0 && x + w <= W && y + h <= H) }' ||
      fail "$run: $building is cut by the screen's edge in the first view: $x $y $w $h"
  done
}

# tap_each BUILDING...: driver lines that tap each building in turn and put away what it opened;
# a state line after each tap.
tap_each() {
  local building
  for building in "$@"; do
    printf 'tap %s\nwait 2\nstate\nkey Escape\nwait 1\n' "$building"
  done
}

# travel_to CITY: driver lines that open the city selection and go to that city's map.
travel_to() {
  local button=$1/Body/Travel
  [ "$1" != nap ] || button=CityButtonNaples/Body/Unlocked
  printf 'tap ButtonTravel\nuntil %s 10\nwait 1\ntap %s\nwait 3\nuntil NextLevelButton 60\nwait 8\n' "$button" "$button"
}

# A building not built yet takes a tap with a click and opens nothing; its lock opens the
# construction popup.
sf_buildings=(sf.r1_pancakes_cafe sf.l1_lombard_street/LockedIcon sf.r2_burger_truck/LockedIcon
  sf.l2_china_town/LockedIcon)
for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  # San Francisco early: the café the latest restaurant, the landmarks and the truck locked,
  # a festival open and the weekly event running.
  rm -rf "$work/data"
  mkdir -m 700 "$work/data"
  cp "$here/saves/festival/"* "$work/data/"
  play "sf-early-$size" 2026-01-06T12:00:00Z "$size" <<SCRIPT
$(close_login)
state
tree
shot $shots/sf-early-$size.png
$(tap_each "${sf_buildings[@]}")
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
gone LevelSelect/Frame/Body/Arrows/Next 1
gone LevelSelect/Frame/Body/Arrows/Previous 1
quit
SCRIPT
  has 0 '"city":"sf"'
  clear_of_hud "sf-early-$size"
  whole_in_view "sf-early-$size" "${sf_buildings[@]}"
  for n in 1 2 3 4; do lacks "$n" '"UIDailyQuest'; lacks "$n" '"UICumulativeQuest'; lacks "$n" '"UIFoodFestival'; done
  grep -q "UICityHUD/FoodFestival/Container/FFIndicatorButton" "$work/out" || fail "at $size the festival entry is not shown"
  grep -q "UICityHUD/Offers/CumulativeQuest/Widget/CumulativeQuestButton" "$work/out" || fail "at $size the weekly event is not shown"

  # San Francisco and Naples finished, travelled to from Hong Kong.
  for city in sf nap; do
    if [ "$city" = sf ]; then buildings=(sf.r2_burger_truck sf.l2_china_town sf.l1_lombard_street sf.r1_pancakes_cafe); else buildings=(nap.r1_pizzeria nap.l1_neptune); fi
    rm -rf "$work/data"
    mkdir -m 700 "$work/data"
    cp "$here/saves/hongkong/"* "$work/data/"
    play "$city-finished-$size" 2026-01-06T12:00:00Z "$size" <<SCRIPT
$(close_login)
$(travel_to "$city")
state
tree
shot $shots/$city-finished-$size.png
$(tap_each "${buildings[@]}")
quit
SCRIPT
    has 0 "\"city\":\"$city\""
    clear_of_hud "$city-finished-$size"
    whole_in_view "$city-finished-$size" "${buildings[@]}"
    # Nothing is left to play here and Hong Kong is open: the Play button's line offers the
    # choice of city its tap opens, and promises no city still to come.
    next=$(sed -n 's|.*UICityHUD/NextLevelButton/NextLevel [^"]*"\(.*\)"$|\1|p' "$work/out" | head -1)
    [ "$next" = "Choose a city" ] || fail "at $size the finished $city map's Play button reads \"$next\""
    for ((n = 1; n <= ${#buildings[@]}; n++)); do
      lacks "$n" '"UIDailyQuest'; lacks "$n" '"UICumulativeQuest'; lacks "$n" '"UIFoodFestival'
    done
  done

  # The states between, each from its kept save: Naples just arrived in (the fountain locked) and
  # half way (the fountain built), Hong Kong just arrived in (the parlour and the Peak locked)
  # and every restaurant finished.
  for kept in naples naples-mid hongkong-new finished; do
    case "$kept" in
      naples*) city=nap buildings=(nap.r1_pizzeria nap.l1_neptune) ;;
      hongkong-new) city=hk buildings=(hk.r1_noodle_bar hk.l1_victoria_peak hk.r2_dimsum) ;;
      finished) city=hk buildings=(hk.r2_dimsum hk.l1_victoria_peak hk.r1_noodle_bar) ;;
    esac
    rm -rf "$work/data"
    mkdir -m 700 "$work/data"
    cp "$here/saves/$kept/"* "$work/data/"
    play "$kept-$size" 2026-01-06T12:00:00Z "$size" <<SCRIPT
$(close_login)
state
tree
shot $shots/$kept-$size.png
$(tap_each "${buildings[@]}")
quit
SCRIPT
    has 0 "\"city\":\"$city\""
    clear_of_hud "$kept-$size"
    whole_in_view "$kept-$size" "${buildings[@]}"
    for ((n = 1; n < ${#states[@]}; n++)); do
      lacks "$n" '"UIDailyQuest'; lacks "$n" '"UICumulativeQuest'; lacks "$n" '"UIFoodFestival'
    done
  done

  rm -rf "$work/data"
  mkdir -m 700 "$work/data"
  cp "$here/saves/hongkong/"* "$work/data/"
  play "hongkong-$size" 2026-01-06T12:00:00Z "$size" <<SCRIPT
$(close_login)
state
tree
shot $shots/hongkong-map-$size.png
$(quest_card hongkong-quest-card-$size)
tap hk.r1_noodle_bar
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
state
expect LevelSelect/Frame/Ribbon/Face/Title Noodle Bar
fit
shot $shots/hongkong-level-select-$size.png
tap LevelSelect/Frame/Body/Arrows/Next
wait 1
expect LevelSelect/Frame/Ribbon/Face/Title Dim Sum Parlour
fit
tap LevelSelect/Frame/Body/Arrows/Previous
wait 1
expect LevelSelect/Frame/Ribbon/Face/Title Noodle Bar
tap LevelSelect/Frame/Body/Arrows/Previous
wait 1
expect LevelSelect/Frame/Ribbon/Face/Title Dim Sum Parlour
key Escape
gone LevelSelect/Frame/Body/Stage/Play
wait 1
tap hk.r2_dimsum
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
state
key Escape
gone LevelSelect/Frame/Body/Stage/Play
wait 1
tap UICityHUD/Buttons/Shop
until Shop/Frame/Body/Close 10
wait 1.5
fit
key Escape
gone Shop/Frame/Body/Close 5
wait 1
tap hk.l1_victoria_peak
until UILandmarkInfoPopUp 10
wait 1
state
quit
SCRIPT
  has 0 '"city":"hk"'
  has 0 '"state":"CityState"'
  has 1 '"LevelSelect"'
  has 2 '"LevelSelect"'
  has 3 '"UILandmarkInfoPopUp"'
  for n in 1 2 3; do lacks "$n" '"UIDailyQuest'; lacks "$n" '"UICumulativeQuest'; done
  clear_of_hud "hongkong-$size"
  # The latest restaurant's footprint is whole inside the screen: the map opened on it.
  read -r x y w h <<<"$(rect_of hk.r2_dimsum)"
  [ -n "${h:-}" ] || fail "at $size the map did not show the dim sum parlour"
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v W="$width" -v H="$height" \
    'BEGIN { exit !(x > 0 && y > 0 && x + w < W && y + h < H) }' ||
    fail "at $size the dim sum parlour is cut by the screen's edge: $x $y $w $h"
  if grep -a -q "runtime error\|AddressSanitizer" "$work/err"; then fail "the sanitizers reported"; fi
done
if [[ " ${sizes[*]} " == *" 1024x768 "* ]]; then
  # Arabic chosen in the settings over the map: the Play button's line names the next level in
  # Arabic as soon as the settings close (the back key returns from the language panel to the
  # settings, and again closes them), not in the language before.
  rm -rf "$work/data"
  mkdir -m 700 "$work/data"
  cp "$here/saves/hongkong/"* "$work/data/"
  play "hongkong-arabic" 2026-01-06T12:00:00Z 1024x768 <<SCRIPT
$(close_login)
tap Settings
until UISettingsPanel/Frame/Body/Buttons/Language 10
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Language
until UILanguagePanel/Frame/Body/Arabic 10
wait 1
tap UILanguagePanel/Frame/Body/Arabic
wait 3
key Escape
until UISettingsPanel/Frame/Body/Buttons/Language 5
wait 1
key Escape
wait 1
state
tree
shot $shots/hongkong-map-arabic-1024x768.png
$(quest_card hongkong-quest-card-arabic-1024x768)
tap hk.r1_noodle_bar
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
fit
tree
shot $shots/hongkong-level-select-arabic-1024x768.png
quit
SCRIPT
  lacks 0 UISettingsPanel
  # Read from the right, the arrow to the next restaurant is the left one.
  arrow_x() { awk -v name="main/SafeArea/LevelSelect/Frame/Body/Arrows/$1" '$1 == "Canvas" && $2 == name { print $3; exit }' "$work/out"; }
  next_x=$(arrow_x Next) previous_x=$(arrow_x Previous)
  [ -n "${next_x:-}" ] && [ -n "${previous_x:-}" ] || fail "the Arabic level select shows no arrows"
  [ "$next_x" -lt "$previous_x" ] || fail "in Arabic the next arrow ($next_x) is not left of the previous one ($previous_x)"
  clear_of_hud "hongkong-arabic"
  next=$(sed -n 's|.*UICityHUD/NextLevelButton/NextLevel [^"]*"\(.*\)"$|\1|p' "$work/out" | head -1)
  [ -n "$next" ] || fail "the map shows no next level in Arabic"
  case "$next" in *Dim*) fail "the next level still reads in English after Arabic was chosen: $next" ;; esac
fi
echo "maps.sh: every city map lies clear of the HUD and each building takes its own tap at ${sizes[*]}; the Hong Kong map opens on the dim sum parlour"
