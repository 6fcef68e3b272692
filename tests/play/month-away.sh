#!/usr/bin/env bash
# The kept late save (tests/play/saves/festival) a month after it was last closed: the welcome
# back greets the player with its gifts over the map dimmed, is collected, the next stage is won,
# and back on the map the game asks to be rated. In English the gifts run from the left, the
# question's Later answer stands left of Rate us, and the back key puts the question away without
# asking to quit; in Arabic, chosen in the settings first, a right-to-left reader finds the first
# gift and Later first, on the right. Each window met is whole on screen, its buttons inside its
# frame (the driver's `fit`). Pictures go to $SHOTS when set.
# tests/play/month-away.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: month-away.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "month-away.sh: no simmerak-drive beside $program"; exit 1; }
# For `dims_map`; the script's own `fail` and `play` below take the place of the shared ones.
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "month-away.sh: $*"
  grep -a "^error\|^not whole" "$work/out" | head -5
  grep -a -A8 "ERROR\|runtime error\|AddressSanitizer" "$work/err" | head -20
  exit 1
}

# play NOW: the script on standard input, on the data folder, at that moment.
play() {
  "$drive" --data-dir "$work/data" --size 1280x720 --seed 3 --now "$1" >"$work/out" 2>"$work/err" ||
    fail "the driver failed at $1"
}

# centre PATH: the middle, across, of the object at PATH in the trees of the last run.
centre() {
  awk -v path="$1" '$2 ~ path "$" { print $3 + int($5 / 2); exit }' "$work/out"
}

# ends PATTERN: the middles, across, of the first and the last object whose path ends so.
ends() {
  awk -v path="$1" '$2 ~ path "$" { x = $3 + int($5 / 2); if (first == "") first = x; last = x }
    END { if (first != "") print first, last }' "$work/out"
}

# first_on_the_readers_side LANGUAGE WHAT FIRST SECOND: in that language FIRST, in the last run,
# stands on the reader's first side of SECOND; with SECOND empty, FIRST names a row whose first
# piece must stand on the reader's first side of its last.
first_on_the_readers_side() {
  local first second
  if [ -z "$4" ]; then
    read -r first second < <(ends "$3") || true
  else
    first=$(centre "$3")
    second=$(centre "$4")
  fi
  [ -n "$first" ] && [ -n "$second" ] || fail "the $1 $2 lacks $3 ${4:+or $4}"
  if [ "$1" = Arabic ]; then
    [ "$first" -gt "$second" ] || fail "in Arabic the $2 has $3 at $first, left of ${4:-its last} at $second"
  else
    [ "$first" -lt "$second" ] || fail "in $1 the $2 has $3 at $first, right of ${4:-its last} at $second"
  fi
}

# away LANGUAGE: the month away in that language.
away() {
  rm -rf "$work/data"
  mkdir -m 700 "$work/data"
  cp "$here/saves/festival/"* "$work/data/"
  # The language, chosen in the settings; the game closes on the day before the month away.
  play 2026-01-06T12:00:00Z <<SCRIPT
until NextLevelButton 60
until UIDailyLoginPanel/Frame/Body/Close 30
wait 1
key Escape
gone UIDailyLoginPanel/Frame/Body/Close 5
wait 1
tap Settings
until UISettingsPanel/Frame/Body/Buttons/Language 10
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Language
until UILanguagePanel/Frame/Body/$1 10
wait 1
tap UILanguagePanel/Frame/Body/$1
wait 3
until NextLevelButton 60
wait 3
quit
SCRIPT
  play 2026-02-06T12:00:00Z <<SCRIPT
until NextLevelButton 60
until UIWelcomeBackPanel/Frame/Body/Claim 20
wait 1.5
tree
fit
shot $shots/welcome-back-$1.png
tap UIWelcomeBackPanel/Frame/Body/Claim
wait 3
shot $shots/map-after-welcome-$1.png
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap LevelSelect/Frame/Body/Stage/Play
until LevelStart/Frame/Body/Start 10
wait 1.5
fit
shot $shots/level-start-$1.png
tap LevelStart/Frame/Body/Start
until LevelHud/Pause 30
wait 3
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Continue 30
wait 1
tap LevelSuccess/Frame/Body/WithAd/Continue
until UIRateMePopUp/Frame/Body/Safe/Later 30
wait 3
tree
fit
shot $shots/rate-us-$1.png
$([ "$1" = English ] && echo "key Escape" || echo "tap UIRateMePopUp/Frame/Body/Safe/Later")
gone UIRateMePopUp/Frame/Body/Safe/Later 5
wait 1
gone UIQuitPopUp/Frame/Body/Stay 1
quit
SCRIPT
  dims_map "$shots/welcome-back-$1.png" "$shots/map-after-welcome-$1.png" ||
    fail "in $1 the welcome back leaves the map behind it undimmed"
  # The gifts the return brings, in their row's order.
  first_on_the_readers_side "$1" "welcome back" "UIWelcomeBackPanel/Frame/Body/Rewards/[^/]*/Count" ""
  first_on_the_readers_side "$1" "rate-us question" UIRateMePopUp/Frame/Body/Safe/Later \
    UIRateMePopUp/Frame/Body/Safe/Rate
}

away English
away Arabic
echo "month-away.sh: welcomed back and asked in English and Arabic, each row from the reader's side"
