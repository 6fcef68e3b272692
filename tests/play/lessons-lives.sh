#!/usr/bin/env bash
# A new player wins the first level, leaves the second through the pause window and is back on
# the map with a life less: the lives lesson points at the lives counter, then at the countdown
# to the next life under it, and lets go on the next tap. Pictures of both steps go to $SHOTS
# when it is set.
# tests/play/lessons-lives.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: lessons-lives.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "lessons-lives.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "lessons-lives.sh: $*"
  grep -v "^ok$" "$work/out" | tail -20
  grep -a "stopped at\|ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

"$drive" --data-dir "$work/data" --size 1024x768 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(first_level)
$(map_lesson)
wait 1
tap LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 2
autoplay 0
tap LevelHud/Pause
until LevelPause/Frame/Body/Main/QuitLevel 30
wait 1
tap LevelPause/Frame/Body/Main/QuitLevel
until LevelPause/Frame/Body/Quit/Leave 30
wait 1
tap LevelPause/Frame/Body/Quit/Leave
until NextLevelButton 30
wait 6
state
shot $shots/lesson-lives-1.png
tap-at 500 700
wait 1
state
tree
shot $shots/lesson-lives-2.png
tap-at 500 700
wait 1
state
quit
SCRIPT
  fail "the driver failed"

grep -q "^error" "$work/out" && fail "a command failed"
mapfile -t states < <(grep '^{"state"' "$work/out")
[ "${#states[@]}" -eq 3 ] || fail "expected three states, got ${#states[@]}"
grep -q '"tutorial":"LifeLosingTutorial"' <<<"${states[0]}" ||
  fail "the lives lesson did not start on the map with a life less: ${states[0]}"
grep -q '"lives":4' <<<"${states[0]}" || fail "leaving the level did not cost a life: ${states[0]}"
# The second step needs the countdown under the counter; without it the lesson stops there.
grep -q '"tutorial":"LifeLosingTutorial".*"TutorialOverlay"' <<<"${states[1]}" ||
  fail "the lives lesson did not reach its second step: ${states[1]}"
grep -a "stopped at" "$work/err" && fail "a lesson stopped early"
grep -Eq 'Lives/Refill/Time .* "[0-9]{2}:[0-9]{2}"' "$work/out" ||
  fail "the city bar shows no countdown to the next life"
grep -q '"tutorial":null' <<<"${states[2]}" || fail "the lives lesson did not let go: ${states[2]}"
grep -q '"TutorialOverlay"' <<<"${states[2]}" && fail "the overlay stayed: ${states[2]}"
echo "lessons-lives.sh: the lives lesson pointed at the counter and the countdown and let go"
