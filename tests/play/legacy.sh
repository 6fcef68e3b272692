#!/usr/bin/env bash
# The older kitchen, entered by naming its state from the San Francisco map after the first
# level: guests are served by taps on its devices until the level is won, the success panel
# continues back to the map with time running, the reward is credited once and no life is taken;
# the level's start and end reach the tracking log in that order. Then random play inside the
# state must neither crash, quit nor leave a dead screen.
# tests/play/legacy.sh PROGRAM [ACTIONS]   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: legacy.sh PROGRAM [ACTIONS]}")
actions=${2:-300}
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "legacy.sh: no simmerak-drive beside $program"; exit 1; }
work=$(mktemp -d)
# shellcheck source=lib/start.sh
. "$(dirname "$0")/lib/start.sh"

# The plug-in layer's tracking logs each event at information level: let that reach the log.
# The surfer, the café's special guest, comes every time it may, so that its sound is heard.
cat >"$work/log.json" <<'JSON'
{"Tarvello.FilteredLoggerConfigurator.LoggerOutputConfig, LoggerConfigurator":
 {"releaseBuildFilterSettings": {"typeFilter": 7}, "devBuildFilterSettings": {"typeFilter": 7}},
 "Special customers skills": {"Skills": [{"Behaviour": "SlowCustomersWaitingTime", "Level": 1,
  "AppearanceChancePercent": 100, "BonusTime": 10, "WaitingForOrder": 40, "Amount": 50}]}}
JSON
start_driver 1280x720 7 --verbose --patch "$work/log.json"
each first_level
state
coins=$(field coins)
gems=$(field gems)
lives=$(field lives)

must "enter LegacyKitchenState"
must "until PlateLeft 30"
must "wait 2"
# The game's HUD shows the older level's guests to come and its goal.
must "expect LevelHud/TopBar/Progress/Value 0/4"
send "tree"
grep -q 'Restriction/Value .*"[1-5]"' <<<"$answer" || fail "the HUD shows no guests to come: $answer"
# A round of cooking: anything burnt in a fryer is binned by a double tap, two doughnuts fry,
# go to the plates, take a glaze each, and every plate and the cup are offered to the guests.
# A tap on a plate nobody ordered, or one that shows nothing, changes nothing.
round() {
  local device
  for device in FryerLeft FryerRight; do send "tap $device" || true; send "tap $device" || true; done
  send "tap sf01_donut_generator" || true
  send "tap sf01_donut_generator" || true
  must "wait 3.4"
  send "tap FryerLeft" || true
  send "tap FryerRight" || true
  send "tap sf01_icing_chocolate_generator" || true
  send "tap sf01_icing_strawberry_generator" || true
  must "wait 0.5"
  for device in PlateLeft PlateRight CoffeeCup; do send "tap $device" || true; must "wait 0.5"; done
}
for turn in $(seq 1 40); do
  round
  if send "until LevelSuccess/Frame/Body/WithAd/Continue 0.1"; then break; fi
  [ "$turn" -lt 40 ] || fail "the legacy level was not won"
done
must "wait 1"
must "shot $work/legacy-win.png"
# Over the whole level its set-up and devices reported nothing amiss.
if grep -a -q "Legacy kitchen configuration\|No description for\|No propper cell\|There is no round timer\|is missing a collider\|does not have a description\|Set RestaurantAudio field\|There is no sound with a key" "$work/err"; then
  fail "the legacy kitchen reported a configuration error"
fi
grep -a -q "SurferSfx_PlayOneSound" "$work/err" || fail "the surfer came without its sound"
must "tap LevelSuccess/Frame/Body/WithAd/Continue"
must "until NextLevelButton 30"
must "wait 3"
state
in_state CityState || fail "the map is not back: $current"
[ "$(field lives)" = "$lives" ] || fail "a won legacy level took a life: $current"
[ "$(field gems)" -eq $((gems + 1)) ] || fail "the win's gem was not credited once: $current"
[ "$(field coins)" -gt "$coins" ] || fail "the win's coins were not credited: $current"
grep -a -q "level_start" "$work/err" || fail "no level_start was tracked"
start_line=$(grep -a -n "level_start" "$work/err" | head -1 | cut -d: -f1)
end_line=$(grep -a -n "level_end" "$work/err" | head -1 | cut -d: -f1)
{ [ -n "$end_line" ] && [ "$start_line" -lt "$end_line" ]; } || fail "level_end is not after level_start"

# Random play inside the state.
must "enter LegacyKitchenState"
must "until PlateLeft 30"
must "wait 2"
must "monkey $actions"
state
if grep -a -q "escaped exception in\|AddressSanitizer\|runtime error" "$work/err"; then
  fail "random play in the legacy kitchen broke"
fi
must quit
wait "$drive_pid" 2>/dev/null || true
played=$current

# The same level where binning loses it, with no second chance in the kitchen: a binned dish
# takes one life and brings the fail panel once, even with more binned while the guests leave.
cat >"$work/nobin.json" <<'JSON'
{"Tarvello.FilteredLoggerConfigurator.LoggerOutputConfig, LoggerConfigurator":
 {"releaseBuildFilterSettings": {"typeFilter": 7}, "devBuildFilterSettings": {"typeFilter": 7}},
 "Legacy level": {"level": {"dontBin": true}}}
JSON
start_driver 1280x720 8 --verbose --patch "$work/nobin.json"
must "until NextLevelButton 30"
must "wait 3"
state
lives=$(field lives)
must "enter LegacyKitchenState"
must "until PlateLeft 30"
must "wait 2"
must "tap sf01_donut_generator"
must "wait 3.4"
must "tap FryerLeft"
must "wait 0.5"
must "tap PlateLeft"
must "tap PlateLeft"
send "tap sf01_donut_generator" || true
must "until LevelFail/Frame/Body/Leave 30"
must "wait 2"
must "shot $work/legacy-lost.png"
state
[ "$(field lives)" -eq $((lives - 1)) ] || fail "a lost legacy level did not take exactly one life: $current"
must "tap LevelFail/Frame/Body/Leave"
must "until NextLevelButton 30"
state
[ "$(field lives)" -eq $((lives - 1)) ] || fail "the fail panel took another life: $current"
must quit
echo "legacy.sh: won the legacy level, played $actions random actions in it ($played), and lost it once"
