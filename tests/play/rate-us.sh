#!/usr/bin/env bash
# The rate-us question, from the kept late save (tests/play/saves/festival) a month after it was
# last closed: the welcome back is collected, the next stage won, and back on the map the game
# asks. In English its Later answer stands left of Rate us; in Arabic, chosen in the settings
# first, a right-to-left reader finds Later first, on the right. Pictures go to $SHOTS when set.
# tests/play/rate-us.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: rate-us.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "rate-us.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"

fail() {
  echo "rate-us.sh: $*"
  grep -a "^error" "$work/out" | head -5
  grep -a -A8 "ERROR\|runtime error\|AddressSanitizer" "$work/err" | head -20
  exit 1
}

# play NOW: the script on standard input, on the data folder, at that moment.
play() {
  "$drive" --data-dir "$work/data" --size 1280x720 --seed 3 --now "$1" >"$work/out" 2>"$work/err" ||
    fail "the driver failed at $1"
}

# centre PATH: the middle, across, of the object at PATH in the last tree.
centre() {
  awk -v path="$1" '$2 ~ path "$" { print $3 + int($5 / 2); exit }' "$work/out"
}

# asked LANGUAGE: the question in that language, whose Later must stand on the reader's first side.
asked() {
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
wait 1
tap UIWelcomeBackPanel/Frame/Body/Claim
wait 3
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap LevelSelect/Frame/Body/Stage/Play
until LevelStart/Frame/Body/Start 10
wait 1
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
shot $shots/rate-us-$1.png
tap UIRateMePopUp/Frame/Body/Safe/Later
gone UIRateMePopUp/Frame/Body/Safe/Later 5
quit
SCRIPT
  later=$(centre UIRateMePopUp/Frame/Body/Safe/Later)
  rate=$(centre UIRateMePopUp/Frame/Body/Safe/Rate)
  [ -n "$later" ] && [ -n "$rate" ] || fail "the $1 question lacks its Later or Rate us answer"
  if [ "$1" = Arabic ]; then
    [ "$later" -gt "$rate" ] || fail "in Arabic Later stands at $later, left of Rate us at $rate"
  else
    [ "$later" -lt "$rate" ] || fail "in $1 Later stands at $later, right of Rate us at $rate"
  fi
}

asked English
asked Arabic
echo "rate-us.sh: asked in English and Arabic, each answer on the reader's side"
