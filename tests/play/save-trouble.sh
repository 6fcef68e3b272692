#!/usr/bin/env bash
# The save in trouble, on a real disk. A full disk: the player's data folder is on a small
# filesystem of its own; once it is filled up, the next save fails and the game says so, and once
# space is freed the progress made meanwhile is saved after all. A damaged save: the file cut
# short is moved aside whole, the game says so before anything else and starts anew once the
# player has read it. Data the game cannot read in a file it can open is kept in a copy of the
# file, told the same way, and the rest of the save plays on.
# tests/play/save-trouble.sh PROGRAM   (the full disk is skipped where no filesystem can be
# mounted; the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: save-trouble.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "save-trouble.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
disk="$work/disk"
mkdir -p "$disk"
pid=""
trap '[ -z "$pid" ] || kill -9 "$pid" 2>/dev/null; wait 2>/dev/null; mountpoint -q "$disk" && umount "$disk"; rm -rf "$work"' EXIT

fail() {
  echo "save-trouble.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen" | tail -20
  grep -a -A4 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}
state() { grep '^{"state"' "$work/out" | sed -n "${2:-\$}p" | sed -n "s/.*\"$1\":\\(\"[^\"]*\"\\|[^,}]*\\).*/\\1/p" | tr -d '"'; }

# The first level won from a new start, and the map's lesson let go; the next level likewise.
first_win() {
  first_level
  echo "autoplay 0"
}
next_win() {
  echo "autoplay 0"
  next_level
}

full_disk() {
  if ! mount -t tmpfs -o size=24m,mode=0700 tmpfs "$disk" 2>/dev/null; then
    echo "save-trouble.sh: the full disk is skipped: no filesystem can be mounted here"
    return 0
  fi
  local data="$disk/data"
  # The first level is won on a disk with room; then the disk is filled, a second level is won.
  coproc DRIVE { "$drive" --data-dir "$data" --size 1920x1080 --seed 3 2>"$work/err"; }
  pid=$DRIVE_PID
  exec {to}>&"${DRIVE[1]}" {from}<&"${DRIVE[0]}"
  send() {
    echo "$1" >&"$to"
    local line
    while IFS= read -r -t 300 line <&"$from"; do
      echo "$line" >>"$work/out"
      [ "$line" = ok ] && return 0
      case "$line" in error:*) return 1 ;; esac
    done
    fail "the driver gave no answer to: $1"
  }
  : >"$work/out"
  while read -r command; do send "$command" || fail "$command failed"; done < <(first_win)
  send state
  local coins=$(state coins)
  # The disk filled up: the next save fails, the game says so over the stage the player opens,
  # and the player plays the stage.
  dd if=/dev/zero of="$disk/filler" bs=64k status=none 2>/dev/null || true
  send "tap NextLevelButton" || fail "the map shows no next level"
  send "until LevelSelect/Frame/Body/Stage/Play 10" || fail "the level window did not open"
  send "wait 1"
  send "tap LevelSelect/Frame/Body/Stage/Play" || fail "the level window has no play button"
  send "until LevelHud/Pause 30" || fail "the stage did not open"
  send "autoplay 1" || fail "the stage on the full disk was not won"
  send "until LevelSuccess/Frame/Body/WithAd/Continue 30" || fail "no result after the win"
  send "wait 1"
  send "tap LevelSuccess/Frame/Body/WithAd/Continue"
  # Back on the map, the game says that the progress could not be saved.
  send "until MessageDialog/Frame/Body/Well/Content/Message 60" || fail "no message said the save failed"
  send "wait 1"
  send "tree" && grep -q "not enough space on the disk" "$work/out" ||
    fail "the message does not say the disk is full"
  send "shot $work/full.png"
  [ -z "${SHOTS:-}" ] || cp "$work/full.png" "$SHOTS/save-disk-full.png"
  send "tap MessageDialog/Frame/Body/Buttons/Button0" || fail "the message has no button"
  send "gone MessageDialog/Frame/Body/Well/Content/Message 10" || fail "the message did not close"
  send "until NextLevelButton 30" || fail "the map did not come back"
  send "wait 6"
  send "autoplay 0"
  send state
  local won=$(state coins)
  [ "$won" -gt "$coins" ] || fail "the stage on the full disk paid nothing"
  # Space again: the progress made on the full disk is written with the next save.
  rm -f "$disk/filler"
  while read -r command; do send "$command" || fail "$command failed with room on the disk"; done < <(
    offer_away SpecialOfferStarterPack
    next_win
  )
  send state
  local saved=$(state coins)
  send quit
  wait "$pid" || fail "the run on the full disk ended with a failure"
  pid=""
  "$drive" --data-dir "$data" --size 1920x1080 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT || fail "the run after the full disk failed"
until NextLevelButton 30
wait 2
state
quit
SCRIPT
  [ "$(state coins)" = "$saved" ] || fail "after a restart the player has $(state coins) coins, not $saved"
  echo "save-trouble.sh: a full disk was told to the player, and the progress was saved once there was room"
}

damaged_save() {
  local data="$work/damaged"
  first_win | "$drive" --data-dir "$data" --size 1920x1080 --seed 3 >"$work/out" 2>"$work/err" ||
    fail "the first run failed"
  local size=$(stat -c %s "$data/preferences.db")
  head -c $((size / 3)) "$data/preferences.db" >"$work/cut"
  cp "$work/cut" "$data/preferences.db"
  # The message comes first, before the new game's first lesson, which waits until it is closed.
  "$drive" --data-dir "$data" --size 1920x1080 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
until MessageDialog/Frame/Body/Well/Content/Message 60
wait 1
tree
shot $work/damaged.png
wait 10
state
tap MessageDialog/Frame/Body/Buttons/Button0
gone MessageDialog/Frame/Body/Well/Content/Message 10
until TutorialOverlay/Fade 60
state
SCRIPT
    fail "the run on the damaged save failed"
  [ "$(state state 1)" = InitState ] && [ "$(state tutorial 1)" = null ] ||
    fail "the game went on under the message: $(grep '^{"state"' "$work/out" | head -1)"
  [ "$(state tutorial 2)" = FirstTutorial ] || fail "the first lesson did not follow the message"
  [ -z "${SHOTS:-}" ] || cp "$work/damaged.png" "$SHOTS/save-damaged.png"
  grep -q "The saved game was damaged" "$work/out" || fail "no message said the save was damaged"
  local kept=("$data"/preferences.db.damaged-*)
  [ -f "${kept[0]}" ] || fail "the damaged file was not kept"
  cmp -s "${kept[0]}" "$work/cut" || fail "the kept file is not the damaged one"
  grep -q "${kept[0]##*/}" "$work/out" || fail "the message does not say where the file went"
  echo "save-trouble.sh: a damaged save was kept beside as ${kept[0]##*/}, and the player was told"
}

# Saved data that this game cannot read in a save it can open: a copy of the file is kept
# beside it, the player is told before play, the rest of the save plays on, and later saves
# work. Each case: a name, the value of the save's key replaced, and the SQL that does it.
# stored_value FILE KEY: what the save FILE holds under KEY.
stored_value() {
  python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("select value from preferences where key=?", (sys.argv[2],)).fetchone()[0])' "$1" "$2"
}

unreadable_data() {
  local cases=(
    "a wrong character in the game's progress|chunk_0_0|update preferences set value=substr(value,1,5000)||'!'||substr(value,5002) where key='chunk_0_0'"
    "the store's data not decodable|chunk_1_0|update preferences set value='x' where key='chunk_1_0'"
    "a record of a newer version|lastDataPointUpdateTimestamp_1|update preferences set value=replace(value,'\"version\":0','\"version\":99') where key='lastDataPointUpdateTimestamp_1'"
  )
  local entry name key sql
  for entry in "${cases[@]}"; do
    IFS='|' read -r name key sql <<<"$entry"
    local data="$work/unreadable"
    rm -rf "$data"
    cp -r "$(dirname "$0")/saves/naples" "$data"
    python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1]); db.execute(sys.argv[2]); db.commit()' "$data/preferences.db" "$sql"
    local stored
    stored=$(stored_value "$data/preferences.db" "$key")
    "$drive" --data-dir "$data" --size 1920x1080 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
until MessageDialog/Frame/Body/Well/Content/Message 60
wait 1
tree
state
tap MessageDialog/Frame/Body/Buttons/Button0
gone MessageDialog/Frame/Body/Well/Content/Message 10
wait 20
state
quit
SCRIPT
      fail "$name: the run failed"
    grep -q "could not be read by this version of the game" "$work/out" ||
      fail "$name: no message said the save could not be read"
    [ "$(state state 1)" = InitState ] || fail "$name: the game went on under the message"
    local kept=("$data"/preferences.db.damaged-*)
    [ -f "${kept[0]}" ] || fail "$name: no copy of the save was kept"
    grep -q "${kept[0]##*/}" "$work/out" || fail "$name: the message does not say where the copy is"
    [ "$(stored_value "${kept[0]}" "$key")" = "$stored" ] || fail "$name: the kept copy does not hold the data as it was"
    ! grep -q "Saving is not possible after data has been corrupted" "$work/err" ||
      fail "$name: the game refused to save"
    local gems=$(state gems 2)
    # The next start reads what this one saved, and has nothing more to tell.
    "$drive" --data-dir "$data" --size 1920x1080 --seed 3 >"$work/out" 2>"$work/err" <<SCRIPT ||
wait 20
state
quit
SCRIPT
      fail "$name: the run after it failed"
    ! grep -q "MessageDialog" "$work/out" || fail "$name: the next start told it again"
    [ "$(state gems)" = "$gems" ] || fail "$name: the next start has $(state gems) gems, not $gems"
    [ "$(ls "$data" | grep -c 'damaged-')" = 1 ] || fail "$name: the next start kept another copy"
    echo "save-trouble.sh: $name: kept as ${kept[0]##*/}, told, and played on"
  done
}

damaged_save
unreadable_data
full_disk
