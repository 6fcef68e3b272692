#!/usr/bin/env bash
# A first start without a network: the no-internet popup shows over the loading window, and a
# Retry while still offline leaves it up; once the network is back its Retry restarts the game,
# which reaches the first level and its lesson.
# tests/play/offline.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: offline.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "offline.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "offline.sh: $*"
  grep -v "^ok$" "$work/out" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

# state KEY: the value of KEY in the last `state` answer.
state() { grep '^{"state"' "$work/out" | tail -1 | sed -n "s/.*\"$1\":\\(\"[^\"]*\"\\|[^,}]*\\).*/\\1/p" | tr -d '"'; }

"$drive" --data-dir "$work/data" --size 1280x720 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
network off
until ConsentAccept 30
tap ConsentAccept
until UINoInternetAccessPopUp/Frame/Body/Retry 30
wait 2
state
tap UINoInternetAccessPopUp/Frame/Body/Retry
wait 3
until UINoInternetAccessPopUp/Frame/Body/Retry 1
network on
tap UINoInternetAccessPopUp/Frame/Body/Retry
until LevelHud/Pause 30
state
quit
SCRIPT
  fail "the run failed"
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command failed"
first=$(grep -m1 '^{"state"' "$work/out" | sed -n 's/.*"state":"\([^"]*\)".*/\1/p')
[ "$first" = InitState ] || fail "the offline start stood in $first, not at the start"
[ "$(state state)" = RestaurantState ] || fail "the retry did not reach a level: $(state state)"
[ "$(state tutorial)" = FirstTutorial ] || fail "the first level came without its lesson"
echo "offline.sh: the retry after an offline start reached the first level"
