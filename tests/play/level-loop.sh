#!/usr/bin/env bash
# The loop of a player's evening: from the map into the café's level select, the boosters offered
# before a level (one picked), the level played by the bot with a pause and a resume on the way,
# the win, the coins flying into the map's counter, an upgrade bought from the level select, and
# on to the next level. A new player meets the lessons first: they are followed until they let
# go, and the levels before the boosters open are played through.
# Pictures of every window on the way go to $SHOTS when it is set.
# The café's level 7-1 wants the coffee machine at its second level, so it is bought from the
# level select before that stage; after the win the donut maker is bought for the next one.
# tests/play/level-loop.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: level-loop.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "level-loop.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

run() {  # run SIZE: one new player at that screen size
  size=$1
  work=$(mktemp -d)
  shots="${SHOTS:-$work}"

  start_driver "$size" 7

  # The bot plays the stage on offer to its end; after a loss (it is not perfect) the player
  # leaves for the map and starts the stage again from the level select.
  play() {
    local tries
    for tries in 1 2 3; do
      send "autoplay 1" && return 0
      echo "level-loop.sh: $size: a stage was lost, playing it again ($answer)"
      must "until BuyBoost/Frame/Body/Close 30"
      must "wait 1"
      must "tap BuyBoost/Frame/Body/Close"
      must "until LevelFail/Frame/Body/Leave 30"
      must "wait 1"
      must "tap LevelFail/Frame/Body/Leave"
      must "until NextLevelButton 30"
      must "wait 6"
      open_select
      state
      if ! in_state RestaurantState; then
        must "tap LevelSelect/Frame/Body/Stage/Play"
        must "wait 2"
        await_boosters "${level:-0}"
        if shows LevelStart; then must "tap LevelStart/Frame/Body/Start"; fi
      fi
      must "until LevelHud/Pause 30"
      must "wait 2"
      lessons
    done
    fail "a stage was lost three times"
  }

  # From the seventh level on a stage opens on its boosters window. It comes a moment after the
  # tap, once its pictures are loaded, and on a fast build that moment is more game time than
  # on a slow one: it is waited for there.
  await_boosters() {  # await_boosters LEVEL
    if [ "${1:-0}" -ge 7 ]; then send "until LevelStart/Frame/Body/Start 60" || true; fi
    state
  }

  # After a win: continue, and the map's counter counts up to what the level paid.
  back_to_map() {
    must "until LevelSuccess/Frame/Body/Title 30"
    must "wait 1"
    if [ "${1:-}" = look ]; then
      must "shot $shots/loop-success-$size.png"
      number_of LevelSuccess/Frame/Body/Coins/Content/Value
      paid=$number
      local combo
      combo=$(text_of LevelSuccess/Frame/Body/Combo/Content/Value)
      combo=${combo//[^0-9]/}
      paid=$((paid + ${combo:-0}))
    fi
    must "tap LevelSuccess/Frame/Body/WithAd/Continue"
    must "until NextLevelButton 30"
    if [ "${1:-}" = look ]; then
      state
      local credited
      credited=$(field coins)
      must "wait 0.5"
      must "shot $shots/loop-coins-flying-$size.png"
      local early
      number_of UICityHUD/TopBar/SoftCurrencyIndicator/Value
      early=$number
      [ "$early" -lt "$credited" ] || fail "the counter showed all $credited coins before the fly-in"
      must "wait 6"
      local late
      number_of UICityHUD/TopBar/SoftCurrencyIndicator/Value
      late=$number
      [ "$late" -eq "$credited" ] || fail "the fly-in ended at $late of $credited coins"
      [ "$((credited - before))" -ge "$paid" ] || fail "the level paid $paid but $((credited - before)) arrived"
    else
      must "wait 6"
    fi
  }

  # The request to rate the game, after the fifth level, is put off as a player would.
  put_off_rating() {
    state
    shows UIRateMePopUp || return 0
    must "tap UIRateMePopUp/Frame/Body/Close"
    must "gone UIRateMePopUp/Frame/Body/Close 10"
    must "wait 1"
    state
  }

  open_select() {
    lessons
    put_off_rating
    in_state RestaurantState && return 0
    if ! shows LevelSelect; then
      into_select
    fi
    must "wait 1"
  }

  # Taps the café on the map until its level select opens; a window that a greeting or a
  # reward left over the map is put away by the back key first.
  into_select() {
    local tries
    for tries in 1 2 3; do
      state
      # A stage already on its way (a lesson or the last tap started it) is let come.
      if grep -q '"restaurant":"' <<<"$current"; then
        must "until LevelHud/Pause 30"
        state
        return 0
      fi
      # The map first, after any loading; then the café, then the map's play button, which opens
      # the same level select.
      send "until NextLevelButton 30" || true
      if [ "$tries" -eq 1 ]; then
        send "tap sf.r1_pancakes_cafe" || true
      else
        send "tap NextLevelButton" || true
      fi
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

  # buy ITEM: one level of ITEM bought on the café's upgrades screen, opened from the level select,
  # which shows again when the screen is put away.
  buy() {
    local screen=sf.r1_pancake_cafe_upgrades/Frame/Body coins
    must "tap LevelSelect/Frame/Body/Upgrades/Open"
    must "until $screen/$1 10"
    must "wait 1"
    lessons
    state
    coins=$(field coins)
    [ -z "${2:-}" ] || must "shot $shots/loop-upgrades-$size.png"
    must "tap $screen/$1"
    must "until UIRestaurantUpgradePopup/Frame/Body/Upgrade 10"
    must "wait 1"
    must "tap UIRestaurantUpgradePopup/Frame/Body/Upgrade"
    must "gone UIRestaurantUpgradePopup/Frame/Body/Upgrade 10"
    must "wait 1"
    [ -z "${2:-}" ] || must "shot $shots/loop-upgrade-bought-$size.png"
    state
    [ "$(field coins)" -lt "$coins" ] || fail "$1 cost nothing: $coins then $(field coins)"
    must "key Escape"
    must "gone $screen/$1 10"
    must "until LevelSelect/Frame/Body/Stage/Play 10"
    must "wait 1"
  }

  each consent first_lesson
  play
  back_to_map

  # Levels on until the boosters are offered before a level.
  local picked=""
  for level in 2 3 4 5 6 7 8; do
    open_select
    state
    if ! in_state RestaurantState; then
      [ "$level" -ne 2 ] || must "shot $shots/loop-select-$size.png"
      if [ "$(text_of LevelSelect/Frame/Body/Stage/Number)" = "Level 7-1" ]; then
        buy CoffeeMachine
      fi
      must "tap LevelSelect/Frame/Body/Stage/Play"
      must "wait 2"
    fi
    lessons
    await_boosters "$level"
    if shows LevelStart; then
      must "shot $shots/loop-boosters-$size.png"
      must "tap LevelStart/Frame/Body/Boosters/InstaCook/Use"
      must "wait 1"
      must "shot $shots/loop-booster-picked-$size.png"
      must "tap LevelStart/Frame/Body/Start"
      must "gone LevelStart/Frame/Body/Start 10"
      picked=yes
    fi
    must "until LevelHud/Pause 30"
    must "wait 2"
    lessons
    if [ -n "$picked" ]; then
      # A pause on the way: the level stops, and continues where it was.
      must "tap LevelHud/Pause"
      must "until LevelPause/Frame/Body/Main/Continue 10"
      must "wait 1"
      must "shot $shots/loop-pause-$size.png"
      state
      shows LevelPause || fail "the pause window did not open: $current"
      must "tap LevelPause/Frame/Body/Main/Continue"
      must "gone LevelPause/Frame/Body/Main/Continue 10"
      state
      before=$(field coins)
      play
      back_to_map look
      break
    fi
    play
    back_to_map
  done
  [ -n "$picked" ] || fail "no booster was offered before a level by level 8"

  # An upgrade from the level select, then the next level.
  open_select
  buy DonutGenerator look
  local next
  next=$(text_of LevelSelect/Frame/Body/Stage/Number)
  must "tap LevelSelect/Frame/Body/Stage/Play"
  must "wait 2"
  await_boosters 9
  if shows LevelStart; then
    must "tap LevelStart/Frame/Body/Start"
  fi
  must "until LevelHud/Pause 30"
  lessons
  must "wait 2"
  must "shot $shots/loop-next-level-$size.png"
  state
  in_state RestaurantState || fail "the next level did not start: $current"
  must quit
  wait "$drive_pid" || true
  echo "level-loop.sh: $size: a booster picked, paused and resumed, won, $paid coins flew in, an upgrade bought, and on to $next"
}

(run 1920x1080) || exit 1
