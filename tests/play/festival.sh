#!/usr/bin/env bash
# Plays the grill party festival from a late save kept in tests/play/saves/festival, made by real
# play past the ten completed levels that open the festivals (remade with tests/play/saves/remake)
# on the driver's first day, inside the grill party's 48 hours; the festival run starts the next
# day, still inside them. The kept save must load as it was: the map, no first-run consent, no
# damaged save set aside, and the festival's entry open. On the map the festival's entry opens
# its first presentation, then its road of levels with the greeting over it, each dimming the
# map behind it as a window that comes by itself over the map does; the first festival level's
# lesson is followed step by step, a guest who comes in meanwhile showing her order at the
# counter, and the bot wins the level, its result popup shows the level's reward and only its
# button goes on,
# back to the map, where the road opens again with the second level chosen and the back key
# closes it. The reward is paid once: the balances rise by what the popup showed.
# A second festival level's pause shows its two boosters in the middle of their row. Pictures go to
# $SHOTS when it is set.
# tests/play/festival.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: festival.sh PROGRAM}")
seed=12
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "festival.sh: no simmerak-drive beside $program"; exit 1; }
. "$here/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "festival.sh: $*"
  grep -a -A8 "ERROR\|runtime error\|AddressSanitizer" "$work/err" | head -20
  exit 1
}

# A copy, so that the kept save stays as it is.
mkdir -m 700 "$work/data"
cp "$here/saves/festival/"* "$work/data/"
kept() {
  fail "the kept save did not load as it was: $*; remake it: tests/play/saves/remake PROGRAM festival"
}

start_driver 1280x720 "$seed" --now 2026-01-06T12:00:00Z

# The map after the start, with the day's greeting and any offer put away.
send "until NextLevelButton 30" || kept "no map: $answer"
must "wait 3"
state
shows ConsentAccept && kept "the first-run consent asks again"
in_state CityState || kept "not on the map: $current"
compgen -G "$work/data/preferences.db.damaged-*" >/dev/null && kept "it was set aside as damaged"
for tries in 1 2 3; do
  state
  if shows UIDailyLoginPanel; then must "tap UIDailyLoginPanel/Frame/Body/Close"; must "wait 2"; continue; fi
  if grep -q "\"UISpecialOffer" <<<"$current"; then must "key Escape"; must "wait 2"; continue; fi
  break
done
lessons
gems=$(field gems)
coins=$(field coins)
send "until FFIndicatorButton 10" || kept "the map shows no festival entry, which ten completed levels open"
must "wait 1"
must "shot $shots/festival-hud-16x9.png"
must "tap FFIndicatorButton"
must "until UIFoodFestivalPlayPanel/Frame/Body/Play 10"
must "wait 1"
must "shot $shots/festival-play-16x9.png"
must "tap UIFoodFestivalPlayPanel/Frame/Body/Play"
must "until UIFoodFestivalWelcomePanel/Frame/Body/Ok 20"
must "wait 1"
must "tap UIFoodFestivalWelcomePanel/Frame/Body/Ok"
must "wait 1"
must "shot $shots/festival-road-16x9.png"
dims_map "$shots/festival-play-16x9.png" "$shots/festival-hud-16x9.png" ||
  fail "the festival's presentation leaves the map behind it bright"
dims_map "$shots/festival-road-16x9.png" "$shots/festival-hud-16x9.png" ||
  fail "the festival's road leaves the map behind it bright"
must "tap UIFoodFestivalPanel/Frame/Body/Stage/Play"
must "until LevelHud/Pause 30"
must "wait 3"
state
grep -q '"restaurant":"ff.grill_party","level":1' <<<"$current" ||
  fail "the road did not start the festival's first level: $current"
kitchen=$(field coins)
# The grill party's lesson followed as a player follows it, reading each step a moment before
# tapping its ring: a guest who comes in meanwhile, while the lesson holds the kitchen's clock,
# reaches the counter with her order shown (every command fails while one stands there wanting
# nothing).
for tries in $(seq 1 12); do
  state
  shows TutorialOverlay || break
  must "wait 3"
  if send "until TutorialOverlay/Ring 0.05"; then
    must "tap TutorialOverlay/Ring"
  else
    must "tap TutorialOverlay/Fade"
  fi
done
must "autoplay 1"
must "until UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue 30"
must "wait 2"
state
won=$(field coins)
must "shot $shots/festival-won-16x9.png"
# The reward the popup shows: the one reward object that is visible, and its count.
must tree
reward=$(grep -m1 -o 'UIFoodFestivalLevelSuccessPanel/Frame/Body/Rewards/[A-Za-z]*/Count [^"]*"[0-9]*"' <<<"$answer")
[ -n "$reward" ] || fail "the won festival level's popup shows no reward: $(grep Rewards <<<"$answer")"
kind=$(sed 's|.*/Rewards/\([A-Za-z]*\)/Count.*|\1|' <<<"$reward")
amount=$(sed 's|.*"\([0-9]*\)"$|\1|' <<<"$reward")
must "key Escape"
must "wait 2"
state
shows UIFoodFestivalLevelSuccessPanel || fail "the back key left the festival level's result"
must "tap UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue"
must "until UIFoodFestivalPanel/Frame/Body/Stage/Play 30"
must "wait 1"
state
in_state CityState || fail "the result did not go back to the map: $current"
shows UIFoodFestivalPanel || fail "the road did not open again on the map: $current"
# Coins are kept per city, and a festival's kitchen keeps its own: the reward's coins join what
# the kitchen earned there (already counted when the result shows), and the map's coins stay.
case "$kind" in
  softCurrency)
    [ "$won" -ge $((kitchen + amount)) ] ||
      fail "the reward of $amount coins was not paid: the kitchen had $kitchen coins, then $won"
    [ "$(field coins)" -eq "$coins" ] || fail "the map's coins went from $coins to $(field coins)" ;;
  hardCurrency) [ "$(field gems)" -eq $((gems + amount)) ] || fail "the reward of $amount gems was not paid: $gems before, $(field gems) after" ;;
esac
[ "$(field gems)" -ge "$gems" ] || fail "gems were lost: $gems before, $(field gems) after"
must "shot $shots/festival-road-after-16x9.png"
must "key Escape"
must "wait 1"
state
shows UIFoodFestivalPanel && fail "the back key did not close the festival's road"
# The grill party has no use for instant cooking: its pause shows the other two boosters, in the
# middle of their row.
must "tap FFIndicatorButton"
must "until UIFoodFestivalPanel/Frame/Body/Stage/Play 10"
must "wait 1"
must "tap UIFoodFestivalPanel/Frame/Body/Stage/Play"
must "until LevelHud/Pause 30"
must "wait 3"
must "key Escape"
must "until LevelPause/Frame/Body/Main/QuitLevel 10"
must "wait 1.5"
must "shot $shots/festival-pause-16x9.png"
must tree
# The boosters' buttons, and the window's own two below them, as "NAME X WIDTH" lines.
buttons=$(grep -o 'LevelPause/Frame/Body/Main/[A-Za-z/]* -\?[0-9]* -\?[0-9]* [0-9]*' <<<"$answer" |
  sed 's|.*/Main/||' | awk '{print $1, $2, $4}')
grep -q '^Boosters/InstaCook' <<<"$buttons" && fail "the festival's pause offers instant cooking"
uses=$(grep -c '^Boosters/[A-Za-z]*/\(Use\|Buy\) ' <<<"$buttons" || true)
[ "$uses" -eq 2 ] || fail "the festival's pause does not show two boosters: $buttons"
# Both pairs' middles, the boosters' and the window's buttons', within a pixel or two.
awk '/^Boosters\/[A-Za-z]*\/(Use|Buy) / { if (!n++ || $2 < bl) bl = $2; if ($2 + $3 > br) br = $2 + $3 }
     /^(QuitLevel|Continue) / { if (!m++ || $2 < wl) wl = $2; if ($2 + $3 > wr) wr = $2 + $3 }
     END { d = (bl + br) / 2 - (wl + wr) / 2; exit (d > 2 || d < -2) }' <<<"$buttons" ||
  fail "the festival's pause boosters stand off the middle of the window: $buttons"
must quit
status=0
wait "$drive_pid" || status=$?
[ "$status" -le 1 ] || fail "the driver ended with status $status"
if grep -a -q "runtime error\|AddressSanitizer" "$work/err"; then fail "the sanitizers reported"; fi
# The grill party's lesson runs in its first level; it must reach its end, not stop on the way.
grep -a "stopped at" "$work/err" && fail "a lesson stopped early"
echo "festival.sh: from the kept save, the first grill party level was won and its reward ($amount $kind) paid"
