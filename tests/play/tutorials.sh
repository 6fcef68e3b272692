#!/usr/bin/env bash
# A new player who only ever taps where the tutorials point: from an empty data folder through
# the café's first four levels, the map lessons and the upgrade lesson, which ends on the
# level window's play button in the café's fifth stage and its dish addition lesson. In the
# kitchen `autoplay 1` follows the lesson's hole and then plays; on the map `autoplay 0` taps
# where the lesson points until it lets go. Between them the script only moves on (continue,
# the café, play). On the way it presses Escape and taps beside the hole of the map lesson,
# which must neither end nor block it. Runs at 16:9 and 4:3; pictures of each kind of lesson
# go to $SHOTS when it is set.
# tests/play/tutorials.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: tutorials.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "tutorials.sh: no simmerak-drive beside $program"; exit 1; }

run() {  # run SIZE: one new player at that screen size
  size=$1
  work=$(mktemp -d)
  shots="${SHOTS:-$work}"
  seen="$work/seen"
  : >"$seen"

  coproc DRIVE { "$drive" --data-dir "$work/data" --size "$size" --seed 5 2>"$work/err"; }
  drive_pid=$DRIVE_PID
  trap 'kill "$drive_pid" 2>/dev/null || true; [ -z "${KEEP:-}" ] || cp "$work/err" "$KEEP"; rm -rf "$work" 2>/dev/null || true' EXIT

  fail() {
    echo "tutorials.sh: $*"
    echo "tutorials met: $(sort -u "$seen" | tr '\n' ' ')"
    grep -a "stopped at\|ERROR\|runtime error" "$work/err" | head -20
    exit 1
  }

  # send COMMAND: its answer lines in $answer; false when the driver answered an error.
  send() {
    echo "$1" >&"${DRIVE[1]}"
    answer=""
    local line
    while IFS= read -r -t 300 line <&"${DRIVE[0]}"; do
      [ "$line" = ok ] && return 0
      case "$line" in error:*) answer="$line"; return 1 ;; esac
      answer+="$line"$'\n'
    done
    fail "the driver gave no answer to: $1"
  }
  must() { send "$1" || fail "$1: $answer"; }

  # The state's field NAME, and the windows shown.
  state() {
    must state
    current=$answer
    tutorial=$(sed -n 's/.*"tutorial":"\([A-Za-z0-9]*\)".*/\1/p' <<<"$current")
    [ -z "$tutorial" ] || echo "$tutorial" >>"$seen"
  }
  in_state() { grep -q "\"state\":\"$1\"" <<<"$current"; }
  shows() { grep -q "\"$1\"" <<<"$current"; }

  must "until ConsentAccept"
  must "tap ConsentAccept"
  must "until LevelHud/Pause 30"
  must "until TutorialOverlay/Fade 30"
  must "shot $shots/tutorial-kitchen-$size.png"

  # play: the kitchen's lesson and the level, retried after a loss (the bot is not perfect).
  play() {
    local tries
    for tries in 1 2 3; do
      state
      in_state RestaurantState || fail "level $level did not start: $current"
      send "autoplay 1" && return 0
      echo "tutorials.sh: level $level lost, playing it again ($answer)"
      must "until BuyBoost/Frame/Body/Close 30"
      must "wait 1"
      must "tap BuyBoost/Frame/Body/Close"
      must "until LevelFail/Frame/Body/Retry 30"
      must "wait 1"
      must "tap LevelFail/Frame/Body/Retry"
      must "until LevelHud/Pause 30"
    done
    fail "level $level was lost three times"
  }

  for level in 1 2 3 4; do
    play
    must "until LevelSuccess/Frame/Body/Title 30"
    must "wait 1"
    must "tap LevelSuccess/Frame/Body/WithAd/Continue"
    must "until NextLevelButton 30"
    # The map's building animations come first; a lesson about them follows.
    must "wait 6"
    state
    if [ "$tutorial" = MapTutorial ]; then
      must "shot $shots/tutorial-map-$size.png"
      must "key Escape"
      must "tap-at 5 5"
      must "wait 1"
      state
      [ "$tutorial" = MapTutorial ] || fail "Escape or a tap beside the hole ended the map lesson"
      shows UIQuitPopUp && fail "Escape opened the quit popup under the map lesson"
    fi
    [ "$tutorial" = UpgradeTutorial ] && must "shot $shots/tutorial-window-$size.png"
    must "autoplay 0"
    state
    # Every lesson has let go: no overlay is left on the map.
    shows TutorialOverlay && fail "a lesson still covers the map: $current"
    # The upgrade lesson ends on the level window's play button.
    in_state RestaurantState && break
    if ! shows LevelSelect; then
      must "tap sf.r1_pancakes_cafe"
      must "until LevelSelect/Frame/Body/Stage/Play 30"
    fi
    must "wait 1"
    must "tap LevelSelect/Frame/Body/Stage/Play"
    must "until LevelHud/Pause 30"
  done

  in_state RestaurantState || fail "the upgrade lesson did not end in a level: $current"
  grep -q '"level":4,"stage":2' <<<"$current" || fail "the upgrade lesson chose another level: $current"
  # The stage's own lesson comes once the kitchen has started (the map's following may already
  # have tapped it through); follow it to its end.
  for _ in 1 2 3 4 5; do
    state
    if shows TutorialOverlay; then
      must "autoplay 0"
    else
      must "wait 1"
    fi
  done
  state
  shows TutorialOverlay && fail "a lesson still covers the kitchen: $current"
  must "shot $shots/after-lessons-$size.png"
  for lesson in FirstTutorial MapTutorial ComboTutorial TimerTutorial UpgradeTutorial; do
    grep -qx "$lesson" "$seen" || fail "the player never met $lesson"
  done
  # Lessons whose windows or objects are missing end early, with a reason in the log.
  grep -a "stopped at" "$work/err" | sed 's/^error: /tutorials.sh: note: /' || true
  must quit
  wait "$drive_pid" || true
  echo "tutorials.sh: $size: four levels, the map, the upgrade and the fifth stage, every lesson let go: $(sort -u "$seen" | tr '\n' ' ')"
}

# Each player in a shell of its own, with its own driver.
(run 1920x1080) || exit 1
(run 1024x768) || exit 1
