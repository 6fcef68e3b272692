#!/usr/bin/env bash
# Drives the game's states and windows with no window on screen: after the first two levels
# and their lessons (played by the bot) the city map's HUD carries a modal popup, which the back key closes; the
# level select opens over the HUD as a standard window, and its Play switches to the kitchen
# behind the loading window; in the kitchen the back key opens the pause panel over the level's
# HUD and closes it again. Each step is read from the driver's `state` line.
# tests/play/windows.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: windows.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "windows.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "windows.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  exit 1
}

seed=3
play only 2026-01-05T09:00:00Z 1280x720 <<SCRIPT
$(first_level)
# The map's lesson runs first and ends on the café's level select; the second level's combo
# lesson is played through by the bot, so that the windows below meet no lesson.
$(map_lesson)
$(play_stage)
autoplay 0
# The return to the map is greeted by the starter pack's offer, which covers the map.
until SpecialOfferStarterPack/Frame/Body/Close 10
tap SpecialOfferStarterPack/Frame/Body/Close
gone SpecialOfferStarterPack/Frame/Body/Close
tap sf.r2_burger_truck/LockedIcon
wait 2
state
key Escape
wait 2
state
tap sf.r1_pancakes_cafe
until LevelSelect/Frame/Body/Stage/Play 30
wait 1
state
tap LevelSelect/Frame/Body/Stage/Play
wait 0.3
state
until LevelHud/Pause 30
wait 3
autoplay 0
state
key Escape
wait 2
state
key Escape
wait 2
state
quit
SCRIPT
[ "${#states[@]}" -eq 7 ] || fail "expected 7 state lines, got ${#states[@]}"

has 0 '"state":"CityState"'
has 0 '"UICityHUD"'
has 0 '"UnderConstructionPopup"'     # a modal popup over the HUD
lacks 1 '"UnderConstructionPopup"'   # the back key closed it
has 1 '"UICityHUD"'
has 2 '"LevelSelect"'                # a standard window over the HUD
has 2 '"UICityHUD"'
has 3 '"state":"CityState"'          # still switching ...
has 3 '"LoadingWindow"'              # ... behind the loading window
has 4 '"state":"RestaurantState"'
has 4 '"LevelHud"'
lacks 4 '"LoadingWindow"'
lacks 4 '"LevelSelect"'
has 5 '"LevelPause"'                 # the back key pauses the level
has 5 '"LevelHud"'
lacks 6 '"LevelPause"'               # and closes the pause panel again
echo "windows.sh: a modal, a standard and the HUD windows stacked and closed by the back key, and the kitchen came in behind the loading window"
