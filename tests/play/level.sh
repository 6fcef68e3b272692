#!/usr/bin/env bash
# A window takes taps once it has finished showing, so the script waits a moment after each one
# appears. The pictures wait five seconds into a level: a picture taken while the kitchen is still coming
# in has been seen to take the renderer down.
#
# Drives a new player through the first level, which the first tutorial opens from the map and
# the bot plays, to the second, opened from the level select: the in-level bar shows the
# level's limit and goal, the pause popup pauses and continues, an idle
# player loses, the fail popup names the missed goal, and "Try again" starts the stage afresh
# with one life less; four more losses use the last life, and the out-of-lives popup refills
# them for gems and starts the stage again. Pictures of each window at 4:3 and 16:9 go to $SHOTS
# when it is set.
# tests/play/level.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: level.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "level.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "level.sh: $*"
  grep -v "^ok$" "$work/out" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

# drive NAME SIZE: runs the script on standard input; answers into $work/out.
drive() {
  "$drive" --data-dir "$work/data-$1" --size "$2" --seed 3 >"$work/out" 2>"$work/err" ||
    fail "the $1 run failed"
}

# The whole way to a lost level and its retry, at 4:3.
drive lose 1024x768 <<SCRIPT
$(first_level)
$(map_lesson)
wait 1
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 5
shot $shots/hud-4x3.png
expect LevelHud/TopBar/Progress/Value 0/6
autoplay 0
tap LevelHud/Pause
until LevelPause/Frame/Body/Main/Continue
wait 1
expect LevelPause/Frame/Ribbon/Face/Title Level 2-1
shot $shots/pause-4x3.png
tap LevelPause/Frame/Body/Main/QuitLevel
until LevelPause/Frame/Body/Quit/Stay
shot $shots/pause-quit-4x3.png
tap LevelPause/Frame/Body/Quit/Stay
until LevelPause/Frame/Body/Main/Continue
tap LevelPause/Frame/Body/Main/Continue
gone LevelPause/Frame/Body/Main/Continue
wait 180
until LevelFail/Frame/Body/Retry 30
expect LevelFail/Frame/Body/Title Level failed
expect LevelFail/Frame/Body/Progress/Value 3/6
shot $shots/fail-4x3.png
tap LevelFail/Frame/Body/Retry
gone LevelFail/Frame/Body/Retry
until LevelHud/Pause 30
wait 5
expect LevelHud/TopBar/Progress/Value 0/6
wait 180
until LevelFail/Frame/Body/Retry 30
wait 1
tap LevelFail/Frame/Body/Retry
wait 6
wait 180
until LevelFail/Frame/Body/Retry 30
wait 1
tap LevelFail/Frame/Body/Retry
wait 6
wait 180
until LevelFail/Frame/Body/Retry 30
wait 1
tap LevelFail/Frame/Body/Retry
wait 6
wait 180
until LevelFail/Frame/Body/Retry 30
wait 1
tap LevelFail/Frame/Body/Retry
until OutOfLives/Frame/Body/Refill 30
wait 1
expect OutOfLives/Frame/Body/Title Out of lives
shot $shots/lives-4x3.png
tap OutOfLives/Frame/Body/Refill
gone OutOfLives/Frame/Body/Refill
until LevelHud/Pause 30
wait 5
expect LevelHud/TopBar/Progress/Value 0/6
quit
SCRIPT
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command failed"

# The same windows at 16:9, up to the pause popup.
drive wide 1920x1080 <<SCRIPT
$(first_level)
$(map_lesson)
wait 1
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 5
shot $shots/hud-16x9.png
autoplay 0
tap LevelHud/Pause
until LevelPause/Frame/Body/Main/Continue
wait 1
shot $shots/pause-16x9.png
key Escape
gone LevelPause/Frame/Body/Main/Continue
quit
SCRIPT
echo "level.sh: after the first level, the second opened, paused, continued, was lost until no life was left, and a refill started it again"
