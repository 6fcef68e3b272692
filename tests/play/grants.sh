#!/usr/bin/env bash
# Kills the game at the writes of its save while it grants goods, one kill a run, and starts it
# again each time: a gem pack bought with simulated money, the day's login reward of gems taken,
# a level's reward and a festival level's reward. A first run, not killed, counts the writes
# that the grant makes (the driver's `--count-writes` and `writes`) and shows what the player has
# after it; every other run starts from the same folder as that one and is killed at one of those
# writes (`kill-at-write N`). The start after a kill must find the player as before the grant or
# as after it, nothing between, and a gem pack whose payment is in the store's ledger must be
# granted; a grant found not made yet is made again, and one more start must find the player as
# after it: goods given exactly once, never lost, never twice.
# tests/play/grants.sh PROGRAM [EVERY] [GRANT...]   (the driver is found beside the game; each
# EVERY-th write is cut, and three spread over the grant by default, which fit the test run;
# give 1 for every write. GRANT is pack, login, level or festival; all by default.)
set -euo pipefail
usage="usage: grants.sh PROGRAM [EVERY] [pack|login|level|festival...]"
program=$(realpath "${1:?$usage}")
shift
every=""
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then every=$1; shift; fi
grants=("$@")
[ ${#grants[@]} -gt 0 ] || grants=(pack login level festival)
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "grants.sh: no simmerak-drive beside $program"; exit 1; }
. "$here/lib/start.sh"

# A write to a killed driver must fail, not end this script.
trap '' PIPE
work=$(mktemp -d)
drive_pid=""
trap '[ -z "$drive_pid" ] || kill -9 "$drive_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
data="$work/data"
pack=ShopGems_GemsPackSmall/Body
started=$SECONDS

phase="setting up"
fail() {
  echo "grants.sh: $grant, $phase: $*"
  echo "last state: ${current:-none}"
  grep -a "ERROR\|runtime error\|AddressSanitizer" "$work/err" | tail -20
  exit 1
}

# run NOW [OPTION...]: a driver on $data at that time, answering through the coprocess; its
# writes counted.
run() {
  local now=$1
  shift
  coproc DRIVE { exec "$drive" --data-dir "$data" --size 1280x720 --seed 7 --now "$now" \
    --count-writes "$@" 2>>"$work/err"; }
  drive_pid=$DRIVE_PID
  exec {to}>&"${DRIVE[1]}" {from}<&"${DRIVE[0]}"
  gone=""
}
# send COMMAND: false on an error answer; status 2 when the driver is gone (killed).
send() {
  echo "$1" >&"$to" 2>/dev/null || { gone=1; return 2; }
  answer=""
  local line status
  while true; do
    status=0
    IFS= read -r -t 300 line <&"$from" || status=$?
    [ "$status" -eq 0 ] || break
    [ "$line" = ok ] && return 0
    case "$line" in error:*) answer="$line"; return 1 ;; esac
    answer+="$line"$'\n'
  done
  [ "$status" -le 128 ] || fail "the driver gave no answer to: $1"
  gone=1
  return 2
}
must() { send "$1" || fail "$1: ${answer:-the driver ended}"; }
state() { must state; current=$answer; }
shows() { grep -q "\"$1\"" <<<"$current"; }
field() { sed -n "s/.*\"$1\":\"\\{0,1\\}\\([^,\"}]*\\).*/\\1/p" <<<"$current"; }
# finish: the driver quits (or is found killed) and is waited for; false when it was killed.
finish() {
  [ -n "$gone" ] || send quit || true
  local status=0
  wait "$drive_pid" 2>/dev/null || status=$?
  drive_pid=""
  exec {to}>&- {from}<&-
  grep -q "AddressSanitizer\|runtime error\|escaped exception in" "$work/err" &&
    fail "the game failed"
  [ "$status" -lt 128 ]
}
# map: the map after a start, with the windows that a start may bring put away (a new day's
# login greeting is kept when KEEP_LOGIN is set) and a lesson that comes followed.
map() {
  must "until NextLevelButton 30"
  must "wait 3"
  local tries
  for tries in 1 2 3 4; do
    state
    if shows UIDailyLoginPanel && [ -z "${KEEP_LOGIN:-}" ]; then
      must "tap UIDailyLoginPanel/Frame/Body/Close"; must "wait 2"; continue
    fi
    if grep -q '"UISpecialOffer\|"UICityUnlockedPanel' <<<"$current"; then
      must "key Escape"; must "wait 2"; continue
    fi
    # A kill in a level costs its life, and the map then has a lesson about lives to follow.
    if shows TutorialOverlay; then must "autoplay 0"; must "wait 2"; continue; fi
    return 0
  done
}
# The store's ledger: the gem packs paid for.
paid() { grep -o '|inapp|purchased|' "$data/billing-ledger.json" 2>/dev/null | wc -l; }

# ---- The grants ---------------------------------------------------------------------------
# For each: GRANT_setup makes the folder every run starts from, GRANT_grant plays from a start
# up to the tap that pays (before the cut is armed) and on to the grant's end (after it),
# GRANT_look puts what the player has in $looked, GRANT_again makes a grant found not made.

# A gem pack, bought by a player who has won the first level.
pack_now=2026-01-05T11:00:00Z
pack_setup() {
  run 2026-01-05T09:00:00Z
  while IFS= read -r line; do must "$line"; done < <(consent; win_to_map)
  must "autoplay 0"
  finish || fail "the first run was killed"
}
pack_grant() {
  map
  must "tap TopBar/Gems/Plus"
  must "until $pack/Buy"
  must "wait 1"
  # The first purchase of a run signs the player in to the game services; the second one buys.
  must "tap $pack/Buy"
  must "wait 1"
  must "tap $pack/Buy"
  must "until BillingBuy"
  "$1"
  send "tap BillingBuy" || return 0
  send "gone BillingBuy" || return 0
  send "wait 3" || return 0
}
pack_look() {
  map
  must "wait 3"
  state
  looked="gems $(field gems)"
}
pack_again() { :; }  # a pack not paid was never bought: nothing is due

# The day's login reward: the fourth day's, 3 gems, for a player who took the first three.
login_now=2026-01-08T12:00:00Z
login_setup() {
  run 2026-01-04T09:00:00Z
  while IFS= read -r line; do must "$line"; done < <(consent; win_to_map)
  must "autoplay 0"
  finish || fail "the first run was killed"
  local day
  for day in 1 2 3; do
    run "2026-01-0$((4 + day))T09:00:00Z"
    KEEP_LOGIN=1 map
    must "until UIDailyLoginPanel/Frame/Body/Row/Day$day 10"
    must "tap UIDailyLoginPanel/Frame/Body/Row/Day$day"
    must "until UIRewardClaimedPopUp/Frame/Body/Continue 10"
    must "tap UIRewardClaimedPopUp/Frame/Body/Continue"
    must "wait 1"
    finish || fail "a setup run was killed"
  done
}
login_grant() {
  KEEP_LOGIN=1 map
  must "until UIDailyLoginPanel/Frame/Body/Row/Day4 10"
  must "wait 1"
  "$1"
  send "tap UIDailyLoginPanel/Frame/Body/Row/Day4" || return 0
  send "until UIRewardClaimedPopUp/Frame/Body/Continue 10" || return 0
  send "wait 2" || return 0
}
login_look() {
  KEEP_LOGIN=1 map
  local offered=no
  shows UIDailyLoginPanel && offered=yes
  looked="gems $(field gems) coins $(field coins) offered $offered"
}
login_again() {
  run "$login_now"
  login_grant :
  finish || fail "the grant made again was killed"
}

# A level's reward: the café's second level, won by the bot after the map's lesson.
level_now=2026-01-05T11:00:00Z
level_setup() {
  run 2026-01-05T09:00:00Z
  while IFS= read -r line; do must "$line"; done < <(consent; win_to_map; map_lesson; close_select)
  finish || fail "the first run was killed"
}
level_grant() {
  map
  must "tap NextLevelButton"
  must "until LevelSelect/Frame/Body/Stage/Play 10"
  must "wait 1"
  must "tap LevelSelect/Frame/Body/Stage/Play"
  must "until LevelHud/Pause 30"
  must "wait 3"
  "$1"
  send "autoplay 1" || return 0
  send "until LevelSuccess/Frame/Body/WithAd/Continue 30" || return 0
  send "wait 1" || return 0
  send "tap LevelSuccess/Frame/Body/WithAd/Continue" || return 0
  send "until NextLevelButton 30" || return 0
  send "wait 3" || return 0
}
# What the map shows, and the stage that its button offers.
level_look() {
  map
  local gems coins
  gems=$(field gems) coins=$(field coins)
  must "tap NextLevelButton"
  must "until LevelSelect/Frame/Body/Stage/Play 10"
  must "wait 1"
  must "tap LevelSelect/Frame/Body/Stage/Play"
  must "until LevelHud/Pause 30"
  state
  looked="gems $gems coins $coins offered $(field restaurant) $(field level)-$(field stage)"
}
level_again() {
  run "$level_now"
  level_grant :
  finish || fail "the grant made again was killed"
}

# A festival level's reward: the grill party's first level, from the kept festival save.
festival_now=2026-01-06T12:00:00Z
festival_setup() {
  mkdir -m 700 "$data"
  cp "$here/saves/festival/"* "$data/"
}
festival_road() {
  map
  must "until FFIndicatorButton 10"
  must "wait 1"
  must "tap FFIndicatorButton"
  must "until UIFoodFestivalPlayPanel/Frame/Body/Play 10"
  must "wait 1"
  must "tap UIFoodFestivalPlayPanel/Frame/Body/Play"
  # The greeting comes over the road the first time only.
  if send "until UIFoodFestivalWelcomePanel/Frame/Body/Ok 10"; then
    must "wait 1"
    must "tap UIFoodFestivalWelcomePanel/Frame/Body/Ok"
  fi
  must "until UIFoodFestivalPanel/Frame/Body/Stage/Play 10"
  must "wait 1"
}
festival_grant() {
  festival_road
  must "tap UIFoodFestivalPanel/Frame/Body/Stage/Play"
  must "until LevelHud/Pause 30"
  must "wait 3"
  "$1"
  send "autoplay 1" || return 0
  send "until UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue 30" || return 0
  send "wait 2" || return 0
  send "tap UIFoodFestivalLevelSuccessPanel/Frame/Body/Continue" || return 0
  send "until UIFoodFestivalPanel/Frame/Body/Stage/Play 30" || return 0
  send "wait 2" || return 0
}
# The balances, then the festival's kitchen that the road offers, with its own coins.
festival_look() {
  local gems
  festival_road
  state
  gems=$(field gems)
  must "tap UIFoodFestivalPanel/Frame/Body/Stage/Play"
  must "until LevelHud/Pause 30"
  state
  looked="gems $gems coins $(field coins) offered $(field restaurant) $(field level)-$(field stage)"
}
festival_again() {
  run "$festival_now"
  festival_grant :
  finish || fail "the grant made again was killed"
}

# ---- The runs -----------------------------------------------------------------------------

# look: what the player has at a start on the grant's day, in $looked; quits.
look() {
  run "$now"
  "${grant}_look"
  finish || fail "a look was killed"
}
# cut_at STEP: a run killed at that write of the grant; false when the grant ended first.
cut_at() {
  cut_step=$1
  run "$now"
  "${grant}_grant" arm
  [ -n "$gone" ] || send writes || true
  ! finish
}
# arm: the kill at write $cut_step from here on; the grant's first run arms one it never reaches.
arm() { must "kill-at-write $cut_step"; }

# paid_for LOOK: what a grant made again must give as the first one did; for a level, all but
# the coins that its kitchen earned.
paid_for() {
  case "$grant" in level | festival) sed 's/ coins [0-9]*//' <<<"$1" ;; *) echo "$1" ;; esac
}

total_cuts=0
summary=""
for grant in "${grants[@]}"; do
  grant_started=$SECONDS
  now_name="${grant}_now"
  now=${!now_name}
  rm -rf "$data" "$work/base"
  phase="setting up"
  "${grant}_setup"
  cp -a "$data" "$work/base"
  phase="looking before the grant"
  look
  before=$looked
  # The grant once, not killed: how many writes it makes, and what the player has after it.
  rm -rf "$data" && cp -a "$work/base" "$data"
  run "$now"
  cut_step=1000000000
  phase="granting, not killed"
  "${grant}_grant" arm
  must writes
  writes=$(sed -n 's/^writes //p' <<<"$answer")
  finish || fail "the run not to be killed was killed"
  look
  after=$looked
  [ "$after" != "$before" ] || fail "the grant changed nothing: $before"
  [ "${writes:-0}" -gt 0 ] || fail "the grant wrote nothing"
  [ "$writes" -le 2000 ] || fail "the grant made $writes writes, more than this script cuts"
  # Every write with EVERY 1; by default three, spread over the grant.
  stride=${every:-$(( (writes + 2) / 3 ))}
  cuts=0 old=0 new=0
  for ((step = 0; step < writes; step += stride)); do
    rm -rf "$data" && cp -a "$work/base" "$data"
    phase="killed at write $step of $writes"
    cut_at "$step" || continue  # the grant ended before that write: no kill
    cuts=$((cuts + 1))
    look
    seen=$looked
    if [ "$seen" = "$before" ]; then
      # Not granted yet: right only while nothing was paid for it.
      [ "$grant" != pack ] || [ "$(paid)" -eq 0 ] ||
        fail "killed at write $step of $writes: the paid pack was lost ($seen)"
      old=$((old + 1))
      "${grant}_again"
      if [ "$grant" != pack ]; then
        look
        seen=$looked
      fi
    elif [ "$seen" = "$after" ]; then
      new=$((new + 1))
    else
      fail "killed at write $step of $writes: the player has \"$seen\"; before the grant \"$before\", after it \"$after\""
    fi
    look
    again=$looked
    [ "$again" = "$seen" ] || fail "killed at write $step of $writes: \"$seen\", then \"$again\" at the next start"
    # A level played again earns the coins of that play, not of the first one: what must match
    # is the record and the gems.
    [ "$grant" = pack ] || [ "$(paid_for "$again")" = "$(paid_for "$after")" ] ||
      fail "killed at write $step of $writes: the grant made again left \"$again\", not \"$after\""
  done
  [ "$cuts" -gt 0 ] || fail "no write of the $writes was cut"
  total_cuts=$((total_cuts + cuts))
  line="$grant: $cuts kills over $writes writes (every ${stride}th), $old before the grant and made again, $new after it, in $((SECONDS - grant_started)) s; \"$before\" -> \"$after\""
  echo "grants.sh: $line"
  summary+="$line"$'\n'
done
echo "grants.sh: $total_cuts kills in $((SECONDS - started)) s, every grant given exactly once"
