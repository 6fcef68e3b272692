#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments while the kitchen bot plays on, and starts it again
# on the same data folder each time: in a level, in the result's window and the save after it,
# on the map, in another window, on the way to another city. The player plays on from city to
# city. No kill may lose a stage the player has seen won (the map was back after its result):
# the stage on offer after a start comes after the last one won there, and the city selection
# counts at least the levels won in each city; nor may it lose the gem pack bought before the
# kills, or leave the save damaged.
# The moments are drawn from a seed, printed at the start; `--seed N` plays the same moments
# again. With `--grants` every kill comes instead around a grant: a gem pack bought or the day's
# login reward taken, the kill a drawn number of milliseconds after the tap that pays (see
# grant_round below); each start then checks that the goods were given once, or not yet and
# are then given once, and that no paid pack is lost.
# tests/play/kills.sh PROGRAM [KILLS] [--seed N] [--grants]   (the driver is found beside the
# game; 3 kills by default, which fit the test run; give 200 for the long form)
set -euo pipefail
usage="usage: kills.sh PROGRAM [KILLS] [--seed N] [--grants]"
program=$(realpath "${1:?$usage}")
shift
kills=3 seed="" around_grants=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=${2:?$usage}; shift 2 ;;
    --grants) around_grants=1; shift ;;
    [0-9]*) kills=$1; shift ;;
    *) echo "$usage"; exit 2 ;;
  esac
done
# Bash's own generator, seeded: every moment below is drawn from it.
[ -n "$seed" ] || seed=$(( $(date +%s%N) / 1000 % 1000000 ))
RANDOM=$seed
echo "kills.sh: seed $seed (--seed $seed draws the same moments again)"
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
  # The map's lesson ends on the café's level select, which dims the counters behind it.
  must "key Escape"
  must "gone LevelSelect/Frame/Body/Stage/Play 5"
  must "wait 1"
  must "tap TopBar/Gems/Plus"
  must "until $pack/Buy"
  must "wait 1"
  # The first purchase of a run signs the player in to the game services; the second one buys.
  must "tap $pack/Buy"
  must "wait 1"
  must "tap $pack/Buy"
  must "until BillingBuy"
  state
  pack_gems=$(field gems)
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
  pack_gems=$((bought - pack_gems))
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
  # Drawn here, not inside the command substitution: a subshell's draw would not move the
  # seeded sequence on.
  local delay draw=$RANDOM
  delay=$(awk -v r="$draw" -v span="$span" 'BEGIN { printf "%.2f", r / 32767 * span }')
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
# in a window (any beside the map's and the level's own and the developer's buttons), or on the
# map; by the command it was answering and the last state seen.
killed_during() {
  local windows
  windows=$(sed 's/.*"windows":\[\(.*\)\].*/\1/' <<<"$current" | tr ',' '\n' | tr -d '"' |
    grep -v -x "UICityHUD\|RewardFlyIn\|LevelHud\|DebugPanelHUD\|" || true)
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

# ---- Kills around grants --------------------------------------------------------------------

# The login calendar's rewards by day, from the shipped table: "gems:3", "coins:50", "item:1".
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t login_rewards < <(python3 - "$here/../../content/config/game/DailyLoginExternalConfig.json" <<'PY'
import json, sys
kinds = {"HardCurrency": "gems", "SoftCurrency": "coins"}
for day in json.load(open(sys.argv[1]))["dailyLoginsExternalData"]:
    item = day["cityReward"][0]["items"][0]
    print(kinds.get(item["type"], "item") + ":" + str(item["amount"]))
PY
)
# The gem packs the store's ledger holds as paid.
paid() { grep -o '|inapp|purchased|' "$data/billing-ledger.json" 2>/dev/null | wc -l; }
# restart: a driver on the same day as the start before, an hour later, as a player who starts
# the game again at once after it died.
restart() {
  local now
  now=$(date -u -d "@$((first_day + (starts - 1) * 86400 + 3600 * ${1:-1}))" +%Y-%m-%dT%H:%M:%SZ)
  start_driver 1280x720 99 --now "$now"
  exec {to}>&"${DRIVE[1]}" {from}<&"${DRIVE[0]}"
  gone=""
}
# to_map: the map after a start, offers and a city's greeting put away; the day's login
# greeting is kept. Its state in $current.
to_map() {
  must "until NextLevelButton 30"
  must "wait 3"
  local tries
  for tries in 1 2 3 4; do
    state || fail "the driver ended on the map"
    if grep -q '"UISpecialOffer\|"UICityUnlockedPanel' <<<"$current"; then
      must "key Escape"; must "wait 2"; continue
    fi
    return 0
  done
}
end_driver() {
  [ -n "$gone" ] || send quit || true
  wait "$drive_pid" 2>/dev/null || true
  drive_pid=""
  exec {to}>&- {from}<&-
  grep -q "AddressSanitizer\|runtime error\|escaped exception in" "$work/err" && fail "the game failed"
  return 0
}
claimed=0 purchases=0 claims=0 before_grant=0 after_grant=0
# grant_round: one kill around a grant. The grant is drawn, a pack or the day's login reward,
# and so is the kill's moment: 0 to 299 ms of real time after the tap that pays. The start after
# it (the same day) must find the goods given with their record, or neither; a claim found not
# made is made then, and must pay once.
grant_round() {
  local kind=$((RANDOM % 2)) delay=$((RANDOM % 300)) day reward amount gems coins orders tapped
  start $((kill + 10))
  killer="" gone=""
  to_map
  if [ "$kind" -eq 1 ] && ! grep -q '"UIDailyLoginPanel"' <<<"$current"; then kind=0; fi
  if [ "$kind" -eq 0 ] && grep -q '"UIDailyLoginPanel"' <<<"$current"; then
    must "tap UIDailyLoginPanel/Frame/Body/Close"
    must "wait 2"
  fi
  state || fail "the driver ended"
  gems=$(field gems) coins=$(field coins) orders=$(paid)
  day=$((claimed % ${#login_rewards[@]} + 1))
  if [ "$kind" -eq 0 ]; then
    purchases=$((purchases + 1))
    must "tap TopBar/Gems/Plus"
    must "until $pack/Buy"
    must "wait 1"
    must "tap $pack/Buy"
    must "wait 1"
    must "tap $pack/Buy"
    must "until BillingBuy"
    tapped="tap BillingBuy"
  else
    claims=$((claims + 1))
    must "until UIDailyLoginPanel/Frame/Body/Row/Day$day 10"
    must "wait 1"
    tapped="tap UIDailyLoginPanel/Frame/Body/Row/Day$day"
  fi
  (sleep "$(printf '0.%03d' "$delay")" && kill -9 "$drive_pid" 2>/dev/null) &
  killer=$!
  send "$tapped" && send "wait 5" || true
  wait "$killer" 2>/dev/null || true
  kill -9 "$drive_pid" 2>/dev/null || true
  end_driver

  restart 1
  to_map
  must "wait 3"
  state || fail "the driver ended"
  local now_gems now_coins now_orders outcome
  now_gems=$(field gems) now_coins=$(field coins) now_orders=$(paid)
  if [ "$kind" -eq 0 ]; then
    [ "$now_gems" -eq $((gems + pack_gems * (now_orders - orders))) ] && [ "$now_coins" -eq "$coins" ] ||
      fail "a kill $delay ms after the pack's Buy: $gems gems and $orders packs paid before, $now_gems gems and $now_orders packs paid after"
    outcome=$([ "$now_orders" -gt "$orders" ] && echo "paid and granted" || echo "not paid")
    [ "$now_orders" -gt "$orders" ] && after_grant=$((after_grant + 1)) || before_grant=$((before_grant + 1))
  else
    reward=${login_rewards[$((day - 1))]}
    amount=${reward#*:}
    local want_gems=$gems want_coins=$coins
    case "$reward" in gems:*) want_gems=$((gems + amount)) ;; coins:*) want_coins=$((coins + amount)) ;; esac
    if grep -q '"UIDailyLoginPanel"' <<<"$current"; then
      [ "$now_gems" -eq "$gems" ] && [ "$now_coins" -eq "$coins" ] ||
        fail "a kill $delay ms after taking day $day ($reward): the day is offered again, but $gems gems and $coins coins became $now_gems and $now_coins"
      before_grant=$((before_grant + 1))
      outcome="not taken; taken again"
      must "until UIDailyLoginPanel/Frame/Body/Row/Day$day 10"
      must "tap UIDailyLoginPanel/Frame/Body/Row/Day$day"
      must "until UIRewardClaimedPopUp/Frame/Body/Continue 10"
      must "tap UIRewardClaimedPopUp/Frame/Body/Continue"
      must "wait 2"
      state || fail "the driver ended"
      now_gems=$(field gems) now_coins=$(field coins)
    else
      after_grant=$((after_grant + 1))
      outcome="taken"
    fi
    [ "$now_gems" -eq "$want_gems" ] && [ "$now_coins" -eq "$want_coins" ] ||
      fail "a kill $delay ms after taking day $day ($reward): $gems gems and $coins coins before, $now_gems and $now_coins after"
    claimed=$((claimed + 1))
  fi
  end_driver
  # One more start the same day: nothing is paid again.
  restart 2
  to_map
  must "wait 3"
  state || fail "the driver ended"
  [ "$(field gems)" -eq "$now_gems" ] && [ "$(field coins)" -eq "$now_coins" ] ||
    fail "after the kill $delay ms after \"$tapped\": $now_gems gems and $now_coins coins, then $(field gems) and $(field coins) at the next start"
  [ "$kind" -eq 0 ] || ! grep -q '"UIDailyLoginPanel"' <<<"$current" ||
    fail "day $day is offered again after it was paid"
  end_driver
  echo "kills.sh: kill $kill after $((SECONDS - started)) s, $delay ms after \"$tapped\": $outcome; gems $gems -> $now_gems, coins $coins -> $now_coins"
}

if [ -n "$around_grants" ]; then
  for ((kill = 1; kill <= kills; kill++)); do grant_round; done
  echo "kills.sh: seed $seed: $kills kills around grants in $((SECONDS - started)) s ($purchases around a pack's payment, $claims around a login reward): $before_grant found before the grant, $after_grant after it; nothing lost, nothing given twice"
  exit 0
fi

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
