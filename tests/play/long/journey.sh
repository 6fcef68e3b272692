#!/usr/bin/env bash
# A whole first run: a new player from an empty data folder goes from the first tutorial to the
# last restaurant on winnings alone. In a kitchen the bot plays (`autoplay 1`, following a lesson
# where one points); on a map `autoplay 0` follows every lesson; between them the script only
# moves on: it dismisses greetings, opens the restaurant that has levels left, after every win
# buys on its upgrades screen the upgrades it marks as recommended, cheapest first, while the
# coins pay for them, plays the stage on offer, and travels on when a city is done.
# A level counts as done once one of its stages is won, as
# the map counts it. A lost stage is left for the map and played again from there; when the
# lives run out the script waits for them. It says how far it got, which lessons it met, which
# special customers came, and when it reached each city. A lesson counts as met when a state line
# shows it or the bot taps through it.
# Takes long, so it is not part of the normal test run (tests/CMakeLists.txt: SIMMERAK_LONG_TESTS).
# tests/play/long/journey.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: journey.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "journey.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/../lib/start.sh"

work=$(mktemp -d)
shots="${SHOTS:-$work}"
seen="$work/seen" visits="$work/visits"
: >"$seen"
: >"$visits"
started=$SECONDS

# Restaurants in the order a player opens them, with their level counts.
restaurants=(sf.r1_pancakes_cafe sf.r2_burger_truck nap.r1_pizzeria hk.r1_noodle_bar hk.r2_dimsum)
declare -A levels=([sf.r1_pancakes_cafe]=15 [sf.r2_burger_truck]=15 [nap.r1_pizzeria]=15
  [hk.r1_noodle_bar]=10 [hk.r2_dimsum]=10)
# Each city's travel button on the city selection (the Naples card is named for its lesson).
declare -A travel=([sf]=sf/Body/Travel [nap]=CityButtonNaples/Body/Unlocked [hk]=hk/Body/Travel)
declare -A wins=() won=() reached=() stages=()
losses=0 bought=0 spent=0

# The game keeps its progress in the data folder; when the driver dies (on a loaded machine the
# system may end it for memory) it starts again on the same folder, as a player comes back.
restarts=0 skipping=""
start_driver 1280x720 11 --verbose

report() {
  local minutes=$(((SECONDS - started) / 60))
  echo "journey.sh: after $minutes min: $(for r in "${restaurants[@]}"; do
    printf '%s %d/%d levels (%d stages)  ' "$r" "${wins[$r]:-0}" "${levels[$r]}" "${stages[$r]:-0}"; done)"
  echo "journey.sh: cities reached: $(for c in sf nap hk; do [ -z "${reached[$c]:-}" ] || printf '%s at %s min  ' "$c" "${reached[$c]}"; done)"
  echo "journey.sh: $losses stages lost and played again; $bought upgrades bought for $spent coins; $restarts restarts"
  echo "journey.sh: lessons met: $(sort -u "$seen" | tr '\n' ' ')"
  echo "journey.sh: stages with a special customer: $(sort -u "$visits" | cut -d' ' -f1 | sort | uniq -c | tr -s ' \n' ' ')"
}

fail() {
  echo "journey.sh: $*"
  report
  grep -a "stopped at\|ERROR\|runtime error" "$work/err" | tail -20
  exit 1
}

# send COMMAND: its answer lines in $answer; false when the driver answered an error. After the
# driver was started again the rest of the step is skipped, until the main loop looks afresh.
# The lessons the bot tapped through ("lesson NAME") are noted as met, also those of a command
# that failed, and those that began and ended within one command, which no state line shows.
send() {
  answer="skipped after a restart"
  [ -z "$skipping" ] || return 1
  answer=""
  local line status=1
  if echo "$1" >&"${DRIVE[1]}" 2>/dev/null; then
    while :; do
      IFS= read -r -t 600 line <&"${DRIVE[0]}" || { status=$?; break; }
      [ "$line" = ok ] && return 0
      case "$line" in
        error:*) answer="$line"; return 1 ;;
        "lesson "*) echo "${line#lesson }" >>"$seen" ;;
      esac
      answer+="$line"$'\n'
    done
  fi
  # A read that timed out means a driver that hangs; one that met the end, a driver gone.
  [ "$status" -le 128 ] || fail "the driver gave no answer to: $1"
  restarts=$((restarts + 1))
  [ "$restarts" -le 20 ] || fail "the driver stopped $restarts times"
  echo "journey.sh: $(((SECONDS - started) / 60)) min: the driver stopped at: $1; starting it again"
  wait "$drive_pid" 2>/dev/null || true
  start_driver 1280x720 $((11 + restarts)) --verbose
  skipping=1
  answer="skipped after a restart"
  return 1
}
must() { send "$1" || [ -n "$skipping" ] || fail "$1: $answer"; }

state() {
  must state
  current=$answer
  field() { sed -n "s/.*\"$1\":\"\{0,1\}\([A-Za-z0-9_.]*\)\"\{0,1\}[,}].*/\1/p" <<<"$current"; }
  tutorial=$(field tutorial)
  [ "$tutorial" = null ] || [ -z "$tutorial" ] || echo "$tutorial" >>"$seen"
  city=$(field city) restaurant=$(field restaurant) level=$(field level) stage=$(field stage)
  coins=$(field coins) lives=$(field lives) special=$(field special)
  [ "$special" = null ] || [ -z "$special" ] || echo "$special $restaurant $level $stage" >>"$visits"
  [ "$city" = null ] || [ -n "${reached[$city]:-}" ] || reached[$city]=$(((SECONDS - started) / 60))
}
in_state() { grep -q "\"state\":\"$1\"" <<<"$current"; }
shows() { grep -q "\"$1\"" <<<"$current"; }
left() { [ "${wins[$1]:-0}" -lt "${levels[$1]}" ]; }

# The stage being played, to its end: won, or lost and dismissed back to a retry.
play_stage() {
  local key="$restaurant $level $stage" minutes=$(((SECONDS - started) / 60))
  if send "autoplay 1"; then
    stages[$restaurant]=$((${stages[$restaurant]:-0} + 1))
    if [ -z "${won[$restaurant $level]:-}" ]; then
      won[$restaurant $level]=1
      wins[$restaurant]=$((${wins[$restaurant]:-0} + 1))
    fi
    local guest=""
    [ "$special" = null ] || guest=" with $special"
    echo "journey.sh: $minutes min: won $key$guest"
    must "until LevelSuccess/Frame/Body/WithAd/Continue 30"
    must "wait 1"
    must "tap LevelSuccess/Frame/Body/WithAd/Continue"
    must "until NextLevelButton 30"
    must "wait 6"
    upgrade_due=$restaurant
    return 0
  fi
  losses=$((losses + 1))
  echo "journey.sh: $minutes min: lost $key ($answer)"
  leave_lost_stage
  must "until NextLevelButton 60"
  must "wait 6"
}

# On the level select of restaurant $1: the driver buys on its upgrades screen the upgrades it
# marks as recommended for the stage on offer, cheapest first, while the coins pay for them, and
# names each ("bought NAME for PRICE coins"); then the level select is back.
buy_upgrades() {
  # The button shows once the upgrades are open to the player, and after the window has come in.
  send "until LevelSelect/Frame/Body/Upgrades/Open 3" || return 0
  must "wait 1"
  state
  must "buy-upgrades"
  local line price count=0
  while IFS= read -r line; do
    [[ "$line" =~ ^bought\ .*\ for\ ([0-9]+)\ coins$ ]] || continue
    price=${BASH_REMATCH[1]}
    bought=$((bought + 1)) spent=$((spent + price)) count=$((count + 1))
    echo "journey.sh: $line"
  done <<<"$answer"
  [ "$count" -gt 0 ] || echo "journey.sh: nothing to buy at $1 with $coins coins"
}

# Opens the next restaurant of the current city with stages left, or travels on.
open_next() {
  local target="" r
  for r in "${restaurants[@]}"; do
    if [ "${r%%.*}" = "$city" ] && left "$r"; then target=$r; break; fi
  done
  if [ -z "$target" ]; then
    for r in "${restaurants[@]}"; do
      if left "$r"; then target=$r; break; fi
    done
    [ -n "$target" ] || return 1
    local next=${target%%.*}
    must "tap ButtonTravel"
    must "wait 2"
    # The world map lesson points at Naples' button first; following it travels there.
    lessons
    if send "until ${travel[$next]} 5"; then
      must "wait 1"
      must "shot $shots/journey-travel-$next.png"
      send "tap ${travel[$next]}" || fail "$next cannot be travelled to: $answer"
    fi
    must "until NextLevelButton 60"
    must "wait 6"
    return 0
  fi
  # The lessons' windows may still be closing.
  send "tap $target" || { must "wait 2"; return 0; }
  if ! send "until LevelSelect/Frame/Body/Stage/Play 10"; then
    # A locked building shows its popup instead; the back key puts it away.
    state
    fail "$target has stages left but does not open: $current"
  fi
  must "wait 1"
  if [ -n "$upgrade_due" ]; then
    buy_upgrades "$target"
    upgrade_due=""
  fi
}

upgrade_due=""
each consent
dismissed=0
for step in $(seq 1 4000); do
  skipping=""
  state
  if in_state RestaurantState; then
    dismissed=0
    if shows LevelStart; then
      must "tap LevelStart/Frame/Body/Start"
      must "wait 1"
      continue
    fi
    # The first visit of each special customer is pictured once it stands at the counter.
    if [ "$special" != null ] && [ ! -e "$shots/journey-special-$special.png" ]; then
      must "wait 9"
      must "shot $shots/journey-special-$special.png"
    fi
    play_stage
    continue
  fi
  in_state CityState || { must "wait 1"; continue; }
  left hk.r2_dimsum || break
  if shows TutorialOverlay; then
    must "autoplay 0"
    continue
  fi
  if shows OutOfLives; then
    must "key Escape"
    must "skip-time 3600"
    must "wait 2"
    continue
  fi
  if shows LevelSelect; then
    if [ -n "$upgrade_due" ]; then
      buy_upgrades "$upgrade_due"
      upgrade_due=""
    fi
    must "tap LevelSelect/Frame/Body/Stage/Play"
    must "wait 3"
    continue
  fi
  # Greetings and popups the map shows (daily gift, a new city, quests): put them away.
  others=$(other_windows)
  if [ -n "$others" ]; then
    dismissed=$((dismissed + 1))
    [ "$dismissed" -lt 8 ] || fail "the map keeps showing $others"
    if shows UICityUnlockedPanel; then
      must "shot $shots/journey-city-unlocked.png"
      send "tap UICityUnlockedPanel/Frame/Body/Ok" || must "key Escape"
    else
      must "key Escape"
    fi
    must "wait 2"
    continue
  fi
  dismissed=0
  open_next || break
done
left hk.r2_dimsum && fail "the journey stopped short of the last restaurant's last level"
must "shot $shots/journey-end.png"
report
# The stars of each city, as its card on the city selection counts them.
must "tap ButtonTravel"
must "until sf/Body/Open/Progress 10"
must "wait 1"
line=""
for c in sf nap hk; do line+="$c $(text_of "${travel[$c]%%/*}/Body/Open/Progress")  "; done
echo "journey.sh: stars: $line"
must "key Escape"
must quit
wait "$drive_pid" || true
echo "journey.sh: every level of every restaurant won from an empty data folder"
