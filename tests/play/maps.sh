#!/usr/bin/env bash
# The Hong Kong map from a kept save (tests/play/saves/hongkong: the noodle bar won to its end,
# the dim sum parlour's first level won), at 16:9 and 4:3. The map opens on the latest
# restaurant, the parlour, whole on screen; a tap on each building, as a player aims it at the
# part that shows, opens that building's window and no HUD widget's: the noodle bar and the
# parlour their level selects, the Peak its landmark card. With Arabic chosen over the map, the
# Play button's line names the next level in Arabic.
# Pictures go to $SHOTS when it is set.
# tests/play/maps.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: maps.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "maps.sh: no simmerak-drive beside $program"; exit 1; }
. "$here/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "maps.sh: $*"
  grep -a "^error" "$work/out" | head -5
  grep -a -A8 "ERROR\|runtime error\|AddressSanitizer" "$work/err" | head -20
  exit 1
}

# rect_of NAME: "X Y W H" of the named object in the last run's tree, as the driver gave it.
rect_of() {
  awk -v name="$1" '$1 == name { print $2, $3, $4, $5; exit }' "$work/out"
}

for size in 1920x1080 1024x768; do
  width=${size%x*}
  height=${size#*x}
  rm -rf "$work/data"
  mkdir -m 700 "$work/data"
  cp "$here/saves/hongkong/"* "$work/data/"
  play "hongkong-$size" 2026-01-06T12:00:00Z "$size" <<SCRIPT
$(close_login)
state
tree
shot $shots/hongkong-map-$size.png
tap hk.r1_noodle_bar
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
state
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
  # The latest restaurant's footprint is whole inside the screen: the map opened on it.
  read -r x y w h <<<"$(rect_of hk.r2_dimsum)"
  [ -n "${h:-}" ] || fail "at $size the map did not show the dim sum parlour"
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v W="$width" -v H="$height" \
    'BEGIN { exit !(x > 0 && y > 0 && x + w < W && y + h < H) }' ||
    fail "at $size the dim sum parlour is cut by the screen's edge: $x $y $w $h"
  if grep -a -q "runtime error\|AddressSanitizer" "$work/err"; then fail "the sanitizers reported"; fi
done
# Arabic chosen in the settings over the map: the Play button's line names the next level in
# Arabic as soon as the settings close, not in the language before.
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
wait 1
key Escape
wait 1
state
tree
shot $shots/hongkong-map-arabic-1024x768.png
quit
SCRIPT
lacks 0 UISettingsPanel
next=$(sed -n 's|.*UICityHUD/NextLevelButton/NextLevel [^"]*"\(.*\)"$|\1|p' "$work/out" | head -1)
[ -n "$next" ] || fail "the map shows no next level in Arabic"
case "$next" in *Dim*) fail "the next level still reads in English after Arabic was chosen: $next" ;; esac

echo "maps.sh: the Hong Kong map opens on the dim sum parlour and each building takes its own tap at 16:9 and 4:3"
