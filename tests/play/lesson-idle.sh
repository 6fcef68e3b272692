#!/usr/bin/env bash
# A new player at 800x600 follows the first lesson to its coffee step and then only waits: the
# kitchen runs on, the guests walk out and the level is lost. The lesson must step aside for the
# result: "Level failed" shows with no lesson over it, and "Try again" takes the tap and plays
# the level again with the lesson from its first step. Pictures go to $SHOTS when it is set.
# tests/play/lesson-idle.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: lesson-idle.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "lesson-idle.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "lesson-idle.sh: $*"
  grep -v "^ok$" "$work/out" | tail -30
  grep -a "stopped at\|ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

"$drive" --data-dir "$work/data" --size 800x600 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(consent)
$(first_lesson)
tap Kitchen/donut_generator+1
wait 9
tap Kitchen/cooker+1/Spot0
wait 1
tap Kitchen/icing_chocolate_generator+1
wait 2
tap Kitchen/plates+1/Spot0
wait 2
expect TutorialOverlay/Bubble/Text Great! Tap the coffee machine to serve the coffee.
shot $shots/lesson-idle-coffee.png
wait 240
until LevelFail/Frame/Body/Retry 60
wait 2
state
shot $shots/lesson-idle-failed.png
tap LevelFail/Frame/Body/Retry
until LevelHud/Pause 30
until TutorialOverlay/Fade 30
wait 1
state
shot $shots/lesson-idle-again.png
expect TutorialOverlay/Bubble/Text Welcome to your café! Hungry guests are on their way: let's serve the first two together. Tap anywhere to begin.
tap TutorialOverlay/Fade
wait 1
expect TutorialOverlay/Bubble/Text Tap the doughnut tray to take a doughnut.
tap Kitchen/donut_generator+1
wait 1
expect TutorialOverlay/Bubble/Text The doughnut is cooking. Wait until it is golden.
state
quit
SCRIPT
  fail "the driver failed"

grep -q "^error" "$work/out" && fail "a command failed"
mapfile -t states < <(grep '^{"state"' "$work/out")
[ "${#states[@]}" -eq 3 ] || fail "expected three states, got ${#states[@]}"
grep -q '"windows":\[[^]]*"LevelFail"' <<<"${states[0]}" || fail "the level did not fail: ${states[0]}"
grep -q '"TutorialOverlay"' <<<"${states[0]}" &&
  fail "the lesson stayed over the result: ${states[0]}"
grep -q '"tutorial":"FirstTutorial".*"TutorialOverlay"' <<<"${states[1]}" ||
  fail "playing again did not bring the lesson back: ${states[1]}"
# Past its opening message the ring on the doughnuts took the tap (the texts are expected above).
grep -q '"tutorial":"FirstTutorial".*"TutorialOverlay"' <<<"${states[2]}" ||
  fail "the lesson played again did not go on: ${states[2]}"
grep -a "stopped at" "$work/err" && fail "a lesson stopped early"
echo "lesson-idle.sh: the lost level showed its result, and the lesson came back with the retry"
