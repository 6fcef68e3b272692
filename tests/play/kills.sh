#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments while the kitchen bot plays on, and starts it again
# on the same data folder each time: in a level, in the result's window and the save after it,
# on the map, in another window, on the way to another city. The player plays on from city to
# city. No kill may lose a stage the player has seen won (the map was back after its result):
# the stage on offer after a start comes after the last one won there, and the city selection
# counts at least the levels won in each city; nor may it lose the gem pack bought before the
# kills, or leave the save damaged.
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
trap 'rm -rf "$work"' EXIT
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
  start_driver 1280x720 "$1" --now "$now"
  exec {to}>&"${DRIVE[1]}" {from}<&"${DRIVE[0]}"
}
# send COMMAND: false on an error answer, status 2 when the driver is gone.
send() {
  last_command=$1
  echo "$1" >&"$to" 2>/dev/null || { gone=1; return 2; }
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
  # A read that timed out is a driver that hangs; one that met the end, a driver gone.
  [ "$status" -le 128 ] || fail "the driver gave no answer to: $1"
  answer+="(no answer: read ended with status $status)"
  gone=1
  return 2
}
must() { send "$1" || fail "$1: ${answer:-the driver ended}"; }
state() { send state || return $?; current=$answer; }
in_state() { grep -q "\"state\":\"$1\"" <<<"$current"; }
field() { sed -n "s/.*\"$1\":\"\\{0,1\\}\\([^,\"}]*\\).*/\\1/p" <<<"$current"; }

# A new player's first run, not killed: consent, the first level won, a gem pack bought with
# simulated money. The kills go on with the same player from city to city, as the player
# travels on once a city's restaurants are all done; only a player who has finished the last
# city is followed by a new one.
won_file="$work/won"
players=0 earlier_wins=0 killed_in_level=0 killed_in_window=0 killed_on_map=0
declare -A reached=()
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
started=$SECONDS
new_player

last_won() { grep "^$1 " "$won_file" | tail -1 | cut -d' ' -f2-; }
# levels_won CITY: how many levels of the city's restaurants were seen won.
levels_won() { { grep "^$1\." "$won_file" || true; } | cut -d' ' -f1-2 | sort -u | wc -l; }

# The cities in the order a player travels, and each one's button on the city selection (the
# Naples card is named for its lesson).
cities=(sf nap hk)
declare -A travel_button=([sf]=sf/Body/Travel [nap]=CityButtonNaples/Body/Unlocked [hk]=hk/Body/Travel)
next_city() {
  local i
  for ((i = 0; i < ${#cities[@]} - 1; i++)); do
    [ "${cities[$i]}" != "$1" ] || { echo "${cities[$((i + 1))]}"; return 0; }
  done
}

# check_stars: on the city selection, every city shows at least as many stars (one a level
# done) as levels were seen won there. Opened once a start, from the map's travel button; until
# the player may travel there is nothing to check but the restaurant on offer.
check_stars() {
  send "tap ButtonTravel" || return 0
  if ! send "until sf/Body/Open/Progress 10"; then
    send "key Escape" || return 0
    return 0
  fi
  send "wait 1" || return 0
  send tree || return 0
  local c stars won
  for c in "${cities[@]}"; do
    won=$(levels_won "$c")
    [ "$won" -gt 0 ] || continue
    stars=$(sed -n "s|.*${travel_button[$c]%%/*}/Body/Open/Progress [^\"]*\"\([0-9]*\).*\"$|\1|p" <<<"$answer" | head -1)
    [ -n "$stars" ] || fail "the city selection shows no stars for $c after $won levels won there"
    [ "$stars" -ge "$won" ] || fail "$c shows $stars stars, but $won of its levels were seen won"
  done
  send "key Escape" || return 0
  send "wait 1" || return 0
}

# travel CITY: from the map's travel button to that city's map. The world map's lesson may
# travel there on its own when it is followed.
travel() {
  send "tap ButtonTravel" || return 0
  send "wait 2" || return 0
  send "autoplay 0" || true
  state || return 0
  if [ "$(field city)" != "$1" ] && send "until ${travel_button[$1]} 5"; then
    send "wait 1" || return 0
    send "tap ${travel_button[$1]}" || return 0
  fi
  send "until NextLevelButton 60" || return 0
  send "wait 6" || return 0
}

# play_on [ONCE]: plays until the driver is gone, or with ONCE until one stage entered has been
# checked against the wins seen. The killer is armed when the bot starts its first stage.
play_on() {
  local round level stage restaurant city once=${1:-} checked=""
  for ((round = 0; round < 400; round++)); do
    state || return 0
    city=$(field city)
    [ -z "$city" ] || [ "$city" = null ] || reached[$city]=1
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
      # lives had run out stays up after they have come back; a new city greets the player.
      if grep -q '"UIDailyLoginPanel"' <<<"$current"; then
        send "tap UIDailyLoginPanel/Frame/Body/Close" || true
        send "wait 2" || return 0
        continue
      fi
      if grep -q '"UICityUnlockedPanel"' <<<"$current"; then
        send "tap UICityUnlockedPanel/Frame/Body/Ok" || send "key Escape" || return 0
        send "wait 2" || return 0
        continue
      fi
      if grep -q '"OutOfLives"' <<<"$current" && [ "$(field lives)" != 0 ]; then
        send "key Escape" || return 0
        send "wait 1" || return 0
        continue
      fi
      [ "$(field lives)" = 0 ] && { send "skip-time 7200" || return 0; }
      if [ -z "$checked" ] && ! grep -q '"LevelSelect"' <<<"$current"; then
        checked=1
        check_stars
        continue
      fi
      # The next stage's window, from the map's button; any other window is closed first.
      if ! grep -q '"LevelSelect"' <<<"$current"; then
        if ! send "tap NextLevelButton" || ! send "until LevelSelect/Frame/Body/Stage/Play 5"; then
          # Three times no stage on offer: the city is done, and the player travels on.
          missed=$((missed + 1))
          if [ "$missed" -ge 3 ]; then
            missed=0
            local next
            next=$(next_city "$(field city)")
            if [ -z "$next" ]; then
              world_done=1
              return 0
            fi
            travel "$next"
            continue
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

# arm: a kill at a random moment of the stage about to be played or of what follows it: the
# result's window, the save after it, the map, another window, a travel. The kill comes at a
# moment drawn evenly over the span, in seconds of real time from the stage's start. A stage takes
# some seconds of real time, more the further the player is and the busier the machine, so a
# fixed span would end up shorter than every stage and the player would never get past it: the
# span starts at KILL_SPAN (16 s by default) and doubles after each kill that came with no stage
# won since the kill before, up to sixteen times that, and goes back to KILL_SPAN after a win.
base_span=${KILL_SPAN:-16}
max_span=$((base_span * 16))
span=$base_span
killer=""
arm() {
  [ -z "$killer" ] || return 0
  local delay
  delay=$(awk -v r="$RANDOM" -v span="$span" 'BEGIN { printf "%.2f", r / 32767 * span }')
  (sleep "$delay" && kill -9 "$drive_pid" 2>/dev/null) &
  killer=$!
}
# widen_span WINS: the next kill's span, after a start that saw WINS stages won.
widen_span() {
  if [ "$1" -gt 0 ]; then
    span=$base_span
  elif [ "$span" -lt "$max_span" ]; then
    span=$((span * 2))
  fi
}

# killed_during COMMAND: counts where the kill met the game: in a level while the bot played,
# in a window (any beside the map's and the level's own), or on the map; by the command it was
# answering and the last state seen.
killed_during() {
  local windows
  windows=$(sed 's/.*"windows":\[\(.*\)\].*/\1/' <<<"$current" | tr ',' '\n' | tr -d '"' |
    grep -v -x "UICityHUD\|RewardFlyIn\|LevelHud\|" || true)
  if [ "$1" = "autoplay 1" ]; then
    killed_in_level=$((killed_in_level + 1))
  elif [ -n "$windows" ] || [[ "$1" == *Level*/* || "$1" == *Travel* ]]; then
    killed_in_window=$((killed_in_window + 1))
  elif in_state RestaurantState; then
    killed_in_level=$((killed_in_level + 1))
  else
    killed_on_map=$((killed_on_map + 1))
  fi
}

world_done=0 missed=0
for ((kill = 1; kill <= kills; kill++)); do
  start $((kill + 10))
  wins_before=$(wc -l <"$won_file") kill_span=$span
  killer="" missed=0 last_command="" gone=""
  ls "$data"/*.damaged-* >/dev/null 2>&1 && fail "a kill damaged the save: $(ls "$data")"
  play_on
  [ -n "$gone" ] || [ "$world_done" = 1 ] || fail "the bot found no way on in 400 looks: $current"
  if [ "$world_done" = 1 ] && [ -n "$killer" ]; then kill "$killer" 2>/dev/null || true; fi
  [ -z "$killer" ] || wait "$killer" 2>/dev/null || true
  kill -9 "$drive_pid" 2>/dev/null || true
  wait "$drive_pid" 2>/dev/null || true
  drive_pid=""
  exec {to}>&- {from}<&-
  grep -q "AddressSanitizer\|runtime error\|escaped exception in" "$work/err" && fail "the game failed before the kill"
  if [ "$world_done" = 1 ]; then
    world_done=0
    echo "kills.sh: after kill $((kill - 1)): every city done, a new player"
    # The script ended that run itself, at no random moment: it counts as no kill.
    kill=$((kill - 1))
    new_player
  else
    killed_during "$last_command"
    echo "kills.sh: kill $kill after $((SECONDS - started)) s (span $kill_span s), during \"$last_command\": $(wc -l <"$won_file") stages won, $(for c in "${cities[@]}"; do printf '%s %d ' "$c" "$(levels_won "$c")"; done)"
    widen_span $(($(wc -l <"$won_file") - wins_before))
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
echo "kills.sh: $kills kills in $((SECONDS - started)) s ($killed_in_level in a level, $killed_in_window in a window, $killed_on_map on the map)" \
  "lost none of $stages won stages nor any of the $players gem packs bought (one by each new player)" \
  "($bought gems after the last); cities reached: ${!reached[*]}"
