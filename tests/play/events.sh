#!/usr/bin/env bash
# Plays the day-based rewards over five starts of the game on a virtual calendar: the first day
# wins the first café level and follows the map's lesson (which ends on the café's level select,
# closed by the back key); on the second the daily login greets the player, the first day's
# reward is claimed and shown, and a rewarded video (the advert stand-in plays it to its end)
# pays the progressive adverts' first video reward; on the third day the second login reward is
# claimed and the "three days" achievement is collected from the trophies list; four days later
# the welcome-back greeting pays its reward; a last start that day shows each payment kept.
# Pictures go to $SHOTS when it is set.
# tests/play/events.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: events.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "events.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "events.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  exit 1
}

play first 2026-01-05T09:00:00Z 1280x720 <<SCRIPT
$(first_level)
$(map_lesson)
$(close_select)
state
SCRIPT
# What the first level paid depends on how the bot served; every later payment adds to it.
start=$(grep -o '"coins":[0-9]*' <<<"${states[0]}" | cut -d: -f2)
[ "${start:-0}" -gt 0 ] || fail "the first level paid no coins: ${states[0]}"
coins() { echo "\"coins\":$((start + $1))"; }

play second 2026-01-06T10:00:00Z 1280x720 <<SCRIPT
until UIDailyLoginPanel/Frame/Body/Row/Day1 30
wait 1
state
shot $shots/events-login-16x9.png
tap UIDailyLoginPanel/Frame/Body/Row/Day1
until UIRewardClaimedPopUp/Frame/Body/Continue 10
wait 1
state
shot $shots/events-reward-16x9.png
tap UIRewardClaimedPopUp/Frame/Body/Continue
wait 1
shot $shots/events-login-claimed-16x9.png
key Escape
wait 1
state
tap FreeTreats
until UIProgressiveAdvertsPanel/Frame/Body/Slots/Video1/ToWatch/Take 10
wait 1
shot $shots/events-treats-16x9.png
tap UIProgressiveAdvertsPanel/Frame/Body/Slots/Video1/ToWatch/Take
until AdCountdown 10
gone AdCountdown 20
until UIRewardClaimedPopUp/Frame/Body/Continue 10
wait 1
state
key Escape
wait 2
shot $shots/events-treats-watched-16x9.png
key Escape
wait 1
state
SCRIPT
has 0 '"UIDailyLoginPanel"'                   # a start with the day's reward waiting
has 1 "$(coins 50)"                            # the first day's 50 coins
has 1 '"UIRewardClaimedPopUp"'
lacks 2 '"UIDailyLoginPanel"'                 # the back key closed the calendar
has 3 "$(coins 170)"                           # the first video's 120 coins
has 3 '"UIRewardClaimedPopUp"'
lacks 4 '"UIProgressiveAdvertsPanel"'
lacks 4 '"UIRewardClaimedPopUp"'

play third 2026-01-07T10:00:00Z 1024x768 <<SCRIPT
until UIDailyLoginPanel/Frame/Body/Row/Day2 30
wait 1
shot $shots/events-login-4x3.png
tap UIDailyLoginPanel/Frame/Body/Row/Day2
until UIRewardClaimedPopUp/Frame/Body/Continue 10
wait 1
shot $shots/events-reward-4x3.png
tap UIRewardClaimedPopUp/Frame/Body/Continue
wait 1
tap UIDailyLoginPanel/Frame/Body/Close
wait 1
state
tap FreeTreats
until UIProgressiveAdvertsPanel/Frame/Body/Close 10
wait 1
shot $shots/events-treats-4x3.png
tap UIProgressiveAdvertsPanel/Frame/Body/Close
wait 1
tap Achievements
until UIAchievementsPanel/Frame/Body/Close 10
wait 1
shot $shots/events-trophies-4x3.png
tap Collect/Button
until UIRewardClaimedPopUp/Frame/Body/Continue 10
wait 1
state
tap UIRewardClaimedPopUp/Frame/Body/Continue
wait 2
shot $shots/events-trophies-collected-4x3.png
tap UIAchievementsPanel/Frame/Body/Close
wait 1
state
SCRIPT
lacks 0 '"UIDailyLoginPanel"'                 # its close button closed the calendar
has 1 "$(coins 270)"                           # the achievement's 100 coins
has 1 '"UIRewardClaimedPopUp"'
lacks 2 '"UIAchievementsPanel"'

play fourth 2026-01-11T10:00:00Z 1280x720 <<SCRIPT
until UIWelcomeBackPanel/Frame/Body/Claim 30
wait 1
state
shot $shots/events-welcome-16x9.png
tap UIWelcomeBackPanel/Frame/Body/Claim
wait 3
state
SCRIPT
has 0 '"UIWelcomeBackPanel"'
lacks 0 '"UIDailyLoginPanel"'                 # the greeting ends the start-up chain
has 1 "$(coins 370)"                           # tier 1: 100 coins
lacks 1 '"UIWelcomeBackPanel"'

play last 2026-01-11T12:30:00Z 1024x768 <<SCRIPT
until UIDailyLoginPanel/Frame/Body/Row/Day3 30
wait 1
state
shot $shots/events-welcome-gone-4x3.png
SCRIPT
has 0 "$(coins 370)"
lacks 0 '"UIWelcomeBackPanel"'                # paid once for that absence
echo "events.sh: two login days, a video reward, an achievement and a welcome back were paid and kept over five starts"
