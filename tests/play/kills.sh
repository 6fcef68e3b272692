#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments while the kitchen bot plays on, and starts it again
# on the same data folder each time. No kill may lose a stage the player has seen won (the map
# was back after its result), nor the gem pack bought before the kills.
# tests/play/kills.sh PROGRAM [KILLS]   (the driver is found beside the game; 3 kills by default,
# which fit the test run; give 200 for the long form)
set -euo pipefail
program=$(realpath "${1:?usage: kills.sh PROGRAM [KILLS]}")
kills=${2:-3}
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "kills.sh: no simmerak-drive beside $program"; exit 1; }
# The start-up stanzas; the talk with the driver is this script's own, below, since every kill
# ends the driver under it.
. "$(dirname "$0")/lib/start.sh"

# A write to a killed driver must fail, not end this script.
trap '' PIPE
work=$(mktemp -d)
drive_pid=""
trap '[ -z "$drive_pid" ] || kill -9 "$drive_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
data="$work/data"
pack=ShopGems_GemsPackSmall/Body

fail() {
  echo "kills.sh: $* (kill $kill of $kills)"
  grep -a "ERROR\|runtime error\|AddressSanitizer" "$work/err" | tail -20
  exit 1
}

# start SEED: a driver on the data folder, answering through the coprocess.
# Each start is a day after the one before, as a player comes back to the game later: a run
# that waited for lives moved the game's clock on by some hours, and the next start must not
# begin before them.
first_day=$(date -u -d 2026-01-05T09:00:00Z +%s)
starts=0
start() {
  local now
  now=$(date -u -d "@$((first_day + starts * 86400))" +%Y-%m-%dT%H:%M:%SZ)
  starts=$((starts + 1))
  coproc DRIVE {
    exec "$drive" --data-dir "$data" --size 1280x720 --seed "$1" --now "$now" 2>>"$work/err"
  }
  drive_pid=$DRIVE_PID
  exec {to}>&"${DRIVE[1]}" {from}<&"${DRIVE[0]}"
}
# send COMMAND: false on an error answer, status 2 when the driver is gone.
send() {
  echo "$1" >&"$to" 2>/dev/null || return 2
  answer=""
  local line
  local status
  while true; do
    status=0
    IFS= read -r -t 600 line <&"$from" || status=$?
    [ "$status" -eq 0 ] || break
    [ "$line" = ok ] && return 0
    case "$line" in error:*) answer="$line"; return 1 ;; esac
    answer+="$line"$'\n'
  done
  answer+="(no answer: read ended with status $status)"
  return 2
}
must() { send "$1" || fail "$1: ${answer:-the driver ended}"; }
state() { send state || return $?; current=$answer; }
in_state() { grep -q "\"state\":\"$1\"" <<<"$current"; }
field() { sed -n "s/.*\"$1\":\"\\{0,1\\}\\([^,\"}]*\\).*/\\1/p" <<<"$current"; }

# A new player's first run, not killed: consent, the first level won, a gem pack bought with
# simulated money. The kills go on with a new player once the city's restaurants are all done
# (the bot does not travel).
won_file="$work/won"
players=0 earlier_wins=0
new_player() {
  [ ! -f "$won_file" ] || earlier_wins=$((earlier_wins + $(wc -l <"$won_file")))
  players=$((players + 1))
  rm -rf "$data"
  start 3
  while IFS= read -r line; do must "$line"; done < <(consent; win_to_map)
  must "autoplay 0"
  must "tap TopBar/Gems/Plus"
  must "until $pack/Buy"
  must "wait 1"
  # The first purchase of a run signs the player in to the game services; the second one buys.
  must "tap $pack/Buy"
  must "wait 1"
  must "tap $pack/Buy"
  must "until BillingBuy"
  must "tap BillingBuy"
  must "gone BillingBuy"
  must "wait 2"
  state
  bought=$(field gems)
  must "key Escape"
  must "wait 2"
  must quit
  wait "$drive_pid" || fail "the first run ended with a failure"
  drive_pid=""
  exec {to}>&- {from}<&-
  [ "$bought" -ge 40 ] || fail "the gem pack did not arrive: $current"
  # Stages seen won, by restaurant: "restaurant level stage".
  echo "sf.r1_pancakes_cafe 1 1" >"$won_file"
}
kill=0
new_player

last_won() { grep "^$1 " "$won_file" | tail -1 | cut -d' ' -f2-; }

# play_on [ONCE]: plays until the driver is gone, or with ONCE until one stage entered has been
# checked against the wins seen. The killer is armed when the bot starts its first stage.
play_on() {
  local round level stage restaurant once=${1:-}
  for ((round = 0; round < 400; round++)); do
    state || return 0
    if in_state RestaurantState; then
      restaurant=$(field restaurant) level=$(field level) stage=$(field stage)
      [ "$(field gems)" -ge "$bought" ] 2>/dev/null || fail "the bought gems are gone: $current"
      if read -r wonLevel wonStage <<<"$(last_won "$restaurant")" && [ -n "$wonLevel" ]; then
        [ "$level" -gt "$wonLevel" ] || { [ "$level" -eq "$wonLevel" ] && [ "$stage" -gt "$wonStage" ]; } ||
          fail "the game offers $restaurant $level-$stage, but $wonLevel-$wonStage was won"
      fi
      [ -z "$once" ] || return 0
      # A stage whose boosters the player owns opens on their window; the bot plays without.
      if grep -q '"LevelStart"' <<<"$current"; then
        send "tap LevelStart/Frame/Body/Start" || true
        send "wait 1" || return 0
      fi
      arm
      local played=0
      send "autoplay 1" || played=$?
      case $played in
        2) return 0 ;;
        0)
          send "until LevelSuccess/Frame/Body/WithAd/Continue 30" || return 0
          send "wait 1" || return 0
          send "tap LevelSuccess/Frame/Body/WithAd/Continue" || return 0
          send "until NextLevelButton 30" || return 0
          send "wait 2" || return 0
          echo "$restaurant $level $stage" >>"$won_file"
          ;;
        1)
          send "until LevelFail/Frame/Body/Retry 30" || { send "key Escape" || return 0; }
          send "until LevelFail/Frame/Body/Retry 10" || true
          send "tap LevelFail/Frame/Body/Retry" || send "key Escape" || return 0
          send "wait 2" || return 0
          ;;
      esac
      continue
    fi
    if in_state CityState; then
      send "autoplay 0" || return 0
      state || return 0
      in_state CityState || continue
      # A new day's login greeting covers the map until it is closed; the window that said the
      # lives had run out stays up after they have come back.
      if grep -q '"UIDailyLoginPanel"' <<<"$current"; then
        send "tap UIDailyLoginPanel/Frame/Body/Close" || true
        send "wait 2" || return 0
        continue
      fi
      if grep -q '"OutOfLives"' <<<"$current" && [ "$(field lives)" != 0 ]; then
        send "key Escape" || return 0
        send "wait 1" || return 0
        continue
      fi
      [ "$(field lives)" = 0 ] && { send "skip-time 7200" || return 0; }
      # The next stage's window, from the map's button; any other window is closed first.
      if ! grep -q '"LevelSelect"' <<<"$current"; then
        if ! send "tap NextLevelButton" || ! send "until LevelSelect/Frame/Body/Stage/Play 5"; then
          # Three times no stage on offer: the city is done.
          missed=$((missed + 1))
          if [ "$missed" -ge 3 ]; then
            city_done=1
            return 0
          fi
          send "key Escape" || return 0
          send "wait 1" || return 0
          continue
        fi
      fi
      missed=0
      send "wait 1" || return 0
      send "tap LevelSelect/Frame/Body/Stage/Play" || continue
      send "until LevelHud/Pause 20" || true
      send "wait 2" || return 0
      continue
    fi
    send "wait 1" || return 0
  done
}

# arm: a kill at a random moment of the stage about to be played or of what follows it. The
# stages take some seconds of real time each; KILL_SPAN says how many to spread the kills over.
killer=""
arm() {
  [ -z "$killer" ] || return 0
  local delay
  delay=$(awk -v r="$RANDOM" -v span="${KILL_SPAN:-16}" 'BEGIN { printf "%.2f", r / 32767 * span }')
  (sleep "$delay" && kill -9 "$drive_pid" 2>/dev/null) &
  killer=$!
}

city_done=0 missed=0
for ((kill = 1; kill <= kills; kill++)); do
  start $((kill + 10))
  killer=""
  play_on
  if [ "$city_done" = 1 ] && [ -n "$killer" ]; then kill "$killer" 2>/dev/null || true; fi
  [ -z "$killer" ] || wait "$killer" 2>/dev/null || true
  kill -9 "$drive_pid" 2>/dev/null || true
  wait "$drive_pid" 2>/dev/null || true
  drive_pid=""
  exec {to}>&- {from}<&-
  grep -q "AddressSanitizer\|runtime error\|escaped exception in" "$work/err" && fail "the game failed before the kill"
  if [ "$city_done" = 1 ]; then
    city_done=0 missed=0
    new_player
  fi
done

# After the last kill, one more run shows the wins and the gems are still there.
kill=$((kills + 1))
start 99
killer=none
play_on once
in_state RestaurantState || fail "the last run did not reach a stage: $current"
must quit
# Commands the bot tried on the way (a window it closed, a lesson it waited for) may have failed;
# what counts is that the game itself did not.
wait "$drive_pid" || true
drive_pid=""
grep -q "AddressSanitizer\|runtime error\|escaped exception in" "$work/err" && fail "the game failed"
stages=$((earlier_wins + $(wc -l <"$won_file")))
echo "kills.sh: $kills kills while playing lost none of $stages won stages nor any of the $players gem packs bought, one a new player ($bought gems after the last)"
