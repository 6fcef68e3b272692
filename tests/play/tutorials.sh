#!/usr/bin/env bash
# A new player who only ever taps where the tutorials point: from an empty data folder through
# the café's first four levels, the map lessons and the upgrade lesson, which ends on the
# level window's play button in the café's fifth stage and its dish addition lesson, then on
# through the levels the level window suggests until the seventh opens and the booster lesson
# leads through the shop. In the kitchen `autoplay 1` follows the lesson's hole and then plays;
# on the map `autoplay 0` taps where the lesson points until it lets go. Between them the
# script only moves on (continue, the café, play) and puts off the request to rate the game.
# On the way it presses Escape and taps beside the hole of the map lesson, which must neither
# end nor block it. Runs at 16:9 and at 4:3; the 4:3 player also quits and starts the game
# again in the middle of the first, map and upgrade lessons, and must find the lesson shown
# again, the screen answering and the level running. Pictures of each kind of lesson go to
# $SHOTS when it is set.
# tests/play/tutorials.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: tutorials.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "tutorials.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

# A live offer that greets a return to the map is closed by its button, as a player would.
close_offer() {
  local popup
  for popup in SpecialOfferStarterPack SpecialOfferCyclic SpecialOfferProgress; do
    if grep -q "\"UI${popup}Panel\"" <<<"$current"; then
      must "tap $popup/Frame/Body/Close"
      must "gone $popup/Frame/Body/Close"
      must "wait 1"
      state
    fi
  done
}

run() {  # run SIZE [restarts]: one new player at that screen size
  size=$1
  restarts=${2:-}
  work=$(mktemp -d)
  shots="${SHOTS:-$work}"
  seen="$work/seen"
  : >"$seen"

  start_driver "$size" 5

  fail() {
    echo "tutorials.sh: $*"
    echo "tutorials met: $(sort -u "$seen" | tr '\n' ' ')"
    echo "last state: ${current:-none}"
    # What the screen showed, when the driver still answers.
    if [ -n "${DRIVE[1]:-}" ] && echo tree >&"${DRIVE[1]}" 2>/dev/null; then
      local line
      while IFS= read -r -t 20 line <&"${DRIVE[0]}"; do
        case "$line" in ok | error:*) break ;; esac
        echo "  $line"
      done
    fi
    grep -a "stopped at\|ERROR\|runtime error" "$work/err" | head -20
    exit 1
  }

  # The state, with the lesson it shows noted as met.
  state() {
    must state
    current=$answer
    tutorial=$(sed -n 's/.*"tutorial":"\([A-Za-z0-9]*\)".*/\1/p' <<<"$current")
    [ -z "$tutorial" ] || echo "$tutorial" >>"$seen"
  }
  # autoplay N: the bot plays N stages, or for 0 follows the lesson on screen; the lessons it
  # tapped through are noted as met, also one that began and ended within the command.
  autoplay() {
    local status=0
    send "autoplay $1" || status=1
    sed -n 's/^lesson //p' <<<"$answer" >>"$seen"
    return $status
  }

  # restart LESSON: the game quits in the middle of LESSON and starts again on the same data;
  # the lesson is shown again, and what follows proves the screen answers and the level runs.
  restart() {
    must quit
    wait "$drive_pid" || true
    start_driver "$size" 5
    must "until TutorialOverlay/Fade 60"
    must "wait 2"
    state
    [ "$tutorial" = "$1" ] || fail "after a restart in $1 the game showed: $current"
    echo "tutorials.sh: $size: restarted in the middle of $1"
  }

  each consent
  must "until TutorialOverlay/Fade 30"
  must "shot $shots/tutorial-kitchen-$size.png"
  if [ -n "$restarts" ]; then
    must "tap TutorialOverlay/Fade"  # on to the second step, the hand on the doughnuts
    must "wait 1"
    restart FirstTutorial
  fi

  # play: the kitchen's lesson and the level, retried after a loss (the bot is not perfect).
  play() {
    local tries
    for tries in 1 2 3; do
      state
      in_state RestaurantState || fail "level $level did not start: $current"
      autoplay 1 && return 0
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
      [ -z "$restarts" ] || restart MapTutorial
    fi
    if [ "$tutorial" = UpgradeTutorial ]; then
      must "shot $shots/tutorial-window-$size.png"
      [ -z "$restarts" ] || restart UpgradeTutorial
    fi
    autoplay 0 || fail "autoplay 0: $answer"
    state
    # The upgrade lesson ends on the level window's play button, the level maybe still loading.
    if shows LoadingWindow && grep -q '"level":[0-9]' <<<"$current"; then
      must "until LevelHud/Pause 60"
      state
      break
    fi
    in_state RestaurantState && break
    # Every lesson has let go: no overlay is left on the map.
    shows TutorialOverlay && fail "a lesson still covers the map: $current"
    close_offer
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
      autoplay 0 || fail "autoplay 0: $answer"
    else
      must "wait 1"
    fi
  done
  state
  shows TutorialOverlay && fail "a lesson still covers the kitchen: $current"
  must "shot $shots/after-lessons-$size.png"

  # On through the café's levels, each played from the map as the level window suggests, until
  # the seventh level opens and the booster lesson leads through the shop.
  for round in 1 2 3 4 5 6 7 8; do
    level="$round after the upgrade lesson"
    play
    must "until LevelSuccess/Frame/Body/Title 30"
    must "wait 1"
    must "tap LevelSuccess/Frame/Body/WithAd/Continue"
    must "until NextLevelButton 30"
    must "wait 6"
    state
    # The request to rate the game, after the fifth level, is put off as a player would.
    if shows UIRateMePopUp; then
      must "tap UIRateMePopUp/Frame/Body/Close"
      must "gone UIRateMePopUp/Frame/Body/Close"
      must "wait 1"
      state
    fi
    if [ "$tutorial" = BoosterTutorial ]; then
      must "shot $shots/tutorial-booster-$size.png"
      # Into the shop by the button the hand is on: the free booster is offered there.
      must "tap UICityHUD/Buttons/Shop"
      must "until ButtonFreeTutorial 30"
      must "wait 1"
      must "shot $shots/tutorial-shop-$size.png"
      autoplay 0 || fail "autoplay 0: $answer"
      state
      shows TutorialOverlay && fail "the booster lesson still covers the screen: $current"
      break
    fi
    autoplay 0 || fail "autoplay 0: $answer"
    state
    shows TutorialOverlay && fail "a lesson still covers the map: $current"
    close_offer
    if ! shows LevelSelect; then
      must "tap sf.r1_pancakes_cafe"
      must "until LevelSelect/Frame/Body/Stage/Play 30"
    fi
    must "wait 1"
    must "tap LevelSelect/Frame/Body/Stage/Play"
    must "until LevelHud/Pause 30"
  done
  for lesson in FirstTutorial MapTutorial ComboTutorial TimerTutorial UpgradeTutorial \
    DishAdditionTutorial BoosterTutorial; do
    grep -qx "$lesson" "$seen" || fail "the player never met $lesson"
  done
  # Lessons whose windows or objects are missing end early, with a reason in the log; those
  # this player must go through to their end may not.
  grep -a "stopped at" "$work/err" | sed 's/^error: /tutorials.sh: note: /' || true
  grep -a "Tutorial \(First\|Map\|Upgrade\|Booster\)Tutorial stopped at" "$work/err" &&
    fail "a lesson the player must finish stopped early"
  must quit
  wait "$drive_pid" || true
  echo "tutorials.sh: $size: seven levels, the map, upgrade and booster lessons, every lesson let go: $(sort -u "$seen" | tr '\n' ' ')"
}

# Each player in a shell of its own, with its own driver.
(run 1920x1080) || exit 1
(run 1024x768 restarts) || exit 1
