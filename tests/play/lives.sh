#!/usr/bin/env bash
# Lives run out and come back: after three won levels (the rescues open with them) the player
# lets the café's next stage slip, takes the rescue offered as it is about to be lost and goes on, then loses stage after
# stage, each costing a life, until playing again finds no life left and the out-of-lives popup
# opens. Closed, it leaves the player on the map without lives; opened again from the level
# select, its video pays one life (which a stage left takes again); opened once more, a refill
# for gems fills the lives (a player short of the gems waits instead: with the clock moved on a
# day, the lives have come back by themselves).
# Pictures of the windows go to $SHOTS when it is set.
# tests/play/lives.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: lives.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "lives.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

# quit_from_pause: the stage in play left from its pause window, which costs a life.
quit_from_pause() {
  must "tap LevelHud/Pause"
  must "until LevelPause/Frame/Body/Main/QuitLevel 10"
  must "wait 1"
  must "tap LevelPause/Frame/Body/Main/QuitLevel"
  must "until LevelPause/Frame/Body/Quit/Leave 10"
  must "wait 1"
  must "tap LevelPause/Frame/Body/Quit/Leave"
}

run() {  # run SIZE: one new player at that screen size
  size=$1
  work=$(mktemp -d)
  shots="${SHOTS:-$work}"

  start_driver "$size" 9

  # Idles through the running stage until one of the windows shows (at most ten game minutes).
  idle_until() {
    local tries window
    for tries in $(seq 1 60); do
      state
      for window in "$@"; do shows "$window" && return 0; done
      must "wait 10"
    done
    fail "$* never showed: $current"
  }

  # Taps the café on the map until its level select opens; a window that a greeting or a
  # reward left over the map is put away by the back key first.
  into_select() {
    local tries
    for tries in 1 2 3; do
      # A live offer that greets the return to the map covers the café.
      state
      if grep -q "\"UISpecialOffer" <<<"$current"; then must "key Escape"; must "wait 1"; fi
      must "tap sf.r1_pancakes_cafe"
      send "until LevelSelect/Frame/Body/Stage/Play 20" && return 0
      state
      must "shot $shots/stuck-$size-$tries.png"
      echo "${0##*/}: $size: the café did not open its level select: $current"
      must "key Escape"
      must "wait 2"
      lessons
    done
    fail "the café's level select never opened: $current"
  }

  each consent first_lesson
  play() {  # the bot plays the stage on offer, again after a loss (it is not perfect)
    local tries
    for tries in 1 2 3; do
      send "autoplay 1" && return 0
      must "until BuyBoost/Frame/Body/Close 30"
      must "wait 1"
      must "tap BuyBoost/Frame/Body/Close"
      must "until LevelFail/Frame/Body/Retry 30"
      must "wait 1"
      must "tap LevelFail/Frame/Body/Retry"
      must "until LevelHud/Pause 30"
      must "wait 2"
      lessons
    done
    fail "a stage was lost three times"
  }
  won() {
    must "until LevelSuccess/Frame/Body/Title 30"
    must "wait 1"
    must "tap LevelSuccess/Frame/Body/WithAd/Continue"
    must "until NextLevelButton 30"
    must "wait 6"
  }
  next_stage() {  # from the map (or a lesson's end) into the stage on offer
    lessons
    state
    in_state RestaurantState && return 0
    if ! shows LevelSelect; then
      into_select
    fi
    must "wait 1"
    must "tap LevelSelect/Frame/Body/Stage/Play"
    must "until LevelHud/Pause 30"
    must "wait 2"
    lessons
  }

  play
  won
  for level in 2 3; do
    next_stage
    play
    won
  done
  lessons
  state
  local full
  full=$(field lives)
  [ "$full" -gt 1 ] || fail "a new player has $full lives"
  next_stage

  # The stage slips away; the rescue is taken and the stage goes on.
  idle_until BuyBoost
  must "wait 1"
  must "shot $shots/lives-rescue-$size.png"
  if send "tap BuyBoost/Frame/Body/Use"; then :; else must "tap BuyBoost/Frame/Body/Buy"; fi
  must "gone BuyBoost/Frame/Body/Close 10"
  must "wait 2"
  state
  in_state RestaurantState || fail "the rescue did not continue the stage: $current"
  shows LevelFail && fail "the stage was lost though rescued: $current"

  # Then lost, again and again, each loss costing a life.
  local lost=0
  while true; do
    # The rescue offered again is refused: the stage is lost.
    idle_until LevelFail BuyBoost
    if shows BuyBoost; then
      must "wait 1"
      must "tap BuyBoost/Frame/Body/Close"
      must "gone BuyBoost/Frame/Body/Close 10"
    fi
    must "until LevelFail/Frame/Body/Retry 30"
    must "wait 1"
    [ "$lost" -gt 0 ] || must "shot $shots/lives-fail-$size.png"
    lost=$((lost + 1))
    must "tap LevelFail/Frame/Body/Retry"
    must "wait 2"
    state
    shows OutOfLives && break
    [ "$lost" -le "$full" ] || fail "$lost stages lost and the lives never ran out: $current"
    must "until LevelHud/Pause 30"
    lessons
  done
  [ "$(field lives)" -eq 0 ] || fail "the out-of-lives popup opened with lives left: $current"
  must "until OutOfLives/Frame/Body/Refill 10"
  must "wait 1"
  must "shot $shots/lives-out-$size.png"
  must "tap OutOfLives/Frame/Body/Close"
  must "gone OutOfLives/Frame/Body/Refill 10"
  must "wait 2"
  state
  [ "$(field lives)" -eq 0 ] || fail "closing the popup gave lives: $current"
  # Closing runs no restart: the stage stays over, and the way back to the map is the pause
  # window's quit.
  if shows LevelFail; then
    must "tap LevelFail/Frame/Body/Leave"
  elif in_state RestaurantState; then
    quit_from_pause
  fi
  must "until NextLevelButton 30"
  must "wait 3"

  # Opened from the level select, the video pays a life and closes the popup; the life goes
  # again on the stage left from the pause window.
  lessons
  into_select
  must "wait 1"
  must "tap LevelSelect/Frame/Body/Stage/Play"
  must "until OutOfLives/Frame/Body/Watch 10"
  must "wait 1"
  must "tap OutOfLives/Frame/Body/Watch"
  send "until Advert/Frame/Body/AdCountdown 10" || fail "the popup's video button played no video"
  must "gone Advert/Frame/Body/AdCountdown 20"
  must "gone OutOfLives/Frame/Body/Watch 10"
  must "wait 2"
  state
  [ "$(field lives)" -eq 1 ] || fail "the video paid $(field lives) lives, not one: $current"
  must "tap LevelSelect/Frame/Body/Stage/Play"
  must "until LevelHud/Pause 30"
  must "wait 2"
  lessons
  quit_from_pause
  must "until NextLevelButton 30"
  must "wait 3"

  lessons
  into_select
  must "wait 1"
  must "tap LevelSelect/Frame/Body/Stage/Play"
  must "until OutOfLives/Frame/Body/Refill 10"
  must "wait 1"
  must tree
  local cost gems refill
  cost=$(sed -n 's|.*OutOfLives/Frame/Body/Refill/Label [^"]*"\([0-9]*\)"$|\1|p' <<<"$answer" | head -1)
  [ -n "$cost" ] || fail "the refill shows no price"
  state
  gems=$(field gems)
  if [ "$gems" -ge "$cost" ]; then
    refill="$cost gems"
    must "tap OutOfLives/Frame/Body/Refill"
    must "gone OutOfLives/Frame/Body/Refill 10"
    must "wait 2"
    state
    [ "$(field gems)" -eq $((gems - cost)) ] || fail "the refill took $((gems - $(field gems))) of $cost gems"
  else
    refill="waiting a day ($gems gems, $cost needed)"
    must "key Escape"
    must "gone OutOfLives/Frame/Body/Refill 10"
    must "skip-time 86400"
    must "wait 3"
    state
  fi
  [ "$(field lives)" -eq "$full" ] || fail "after the refill the lives are not full: $current"
  must quit
  wait "$drive_pid" || true
  echo "lives.sh: $size: rescued once, $lost stages lost, out of lives, refilled by $refill"
}

(run 1024x768) || exit 1
