#!/usr/bin/env bash
# Rewarded videos in a row with a cross-promotion interval of 2 (given by a patch) take turns: the
# first level's doubled coins come from the mediation card, the free treats' first video from a
# cross-promotion ad (a promoted game's page, closed once its time has run), their second from the
# mediation card again; each video pays once. Pictures go to $SHOTS when it is set.
# tests/play/mixing.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: mixing.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "mixing.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "mixing.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  exit 1
}

echo '{"ZelkitSelectorConfigNode":{"rewardedVideoConfiguration":{"cpAdInterval":2}}}' \
  >"$work/patch.json"

# The driver draws only for a picture, and the cross-promotion page counts as shown, and its
# five seconds run, from its first drawing: one picture shows it, a later one draws its close
# button (top right at this size) once they have run.
"$drive" --data-dir "$work/data" --size 1280x720 --seed 5 --now 2026-01-05T09:00:00Z \
  --patch "$work/patch.json" >"$work/out" 2>"$work/err" <<SCRIPT || fail "the run failed"
$(consent)
$(first_lesson)
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Double 30
wait 1
state
tap LevelSuccess/Frame/Body/WithAd/Double
until AdCountdown 10
wait 1
shot $shots/mixing-mediation-16x9.png
gone AdCountdown 20
wait 2
state
tap LevelSuccess/Frame/Body/WithoutAd/Continue
until NextLevelButton 30
wait 6
$(map_lesson)
$(close_select)
tap FreeTreats
until UIProgressiveAdvertsPanel/Frame/Body/Slots/Video1/ToWatch/Take 10
wait 1
tap UIProgressiveAdvertsPanel/Frame/Body/Slots/Video1/ToWatch/Take
until CrossPromoWebViews/CrossPromoFullScreen 10
gone AdCountdown 1
wait 2
shot $work/opened.png
wait 6
shot $shots/mixing-crosspromo-16x9.png
tap-at 1236 43
until UIRewardClaimedPopUp/Frame/Body/Continue 10
wait 1
state
tap UIRewardClaimedPopUp/Frame/Body/Continue
wait 2
tap UIProgressiveAdvertsPanel/Frame/Body/Slots/Video2/ToWatch/Take
until AdCountdown 10
gone AdCountdown 20
until UIRewardClaimedPopUp/Frame/Body/Continue 10
wait 1
state
tap UIRewardClaimedPopUp/Frame/Body/Continue
wait 2
state
SCRIPT
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command failed"
mapfile -t states < <(grep '^{' "$work/out")
[ "${#states[@]}" -eq 5 ] || fail "expected five states, got ${#states[@]}"
number() { grep -o "\"$2\":[0-9]*" <<<"${states[$1]}" | cut -d: -f2; }

earned=$(number 0 coins)
[ "${earned:-0}" -gt 0 ] || fail "the first level paid no coins: ${states[0]}"
[ "$(number 1 coins)" -eq $((2 * earned)) ] ||
  fail "the mediation video did not double the level's coins once: ${states[0]} ${states[1]}"
has 2 '"UIRewardClaimedPopUp"'                      # the cross-promotion video's treat
[ "$(number 2 coins)" -eq "$(number 1 coins)" ] || fail "the treat was not the first video's"
has 3 '"UIRewardClaimedPopUp"'                      # the second treat, from the mediation card
[ "$(number 3 gems)" -eq $(($(number 2 gems) + 2)) ] ||
  fail "the second video did not pay its 2 gems once: ${states[2]} ${states[3]}"
lacks 4 '"UIRewardClaimedPopUp"'
[ "$(number 4 gems)" -eq "$(number 3 gems)" ] || fail "a video paid twice: ${states[4]}"
echo "mixing.sh: mediation, cross-promotion and mediation took turns, and each video paid once"
