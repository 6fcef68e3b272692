#!/usr/bin/env bash
# Travels on from a finished city as a player does, from the kept half-way Naples save
# (tests/play/saves/naples-mid): while the pizzeria has levels left the driver's travel-on stays
# on Naples' map and says why. The bot then wins the seven levels left (tools/drive/play-on), Hong
# Kong opens, and travel-on goes from Naples' map through the city selection to Hong Kong's map;
# there, with Hong Kong's levels all to play, it stays.
# A picture of Hong Kong's map goes to $SHOTS when it is set.
# tests/play/travel.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: travel.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "travel.sh: no simmerak-drive beside $program"; exit 1; }
. "$here/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"
mkdir -m 700 "$work/data"
cp "$here/saves/naples-mid/"* "$work/data/"

fail() {
  echo "travel.sh: $*"
  grep -a "^error\|^{" "$work/out" 2>/dev/null | tail -8
  grep -a -A8 "ERROR\|runtime error\|AddressSanitizer" "$work/err" 2>/dev/null | head -20
  exit 1
}

# The map as the driver last left it, with the greetings a start shows put away.
map() {
  cat <<'SCRIPT'
until NextLevelButton 30
wait 8
SCRIPT
}

"$drive" --data-dir "$work/data" --size 1280x720 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT || true
$(map)
travel-on
state
quit
SCRIPT
grep -q '^error: nap still has levels left to win$' "$work/out" ||
  fail "travel-on did not refuse while Naples has levels left"
grep '^{' "$work/out" | grep '"state":"CityState","city":"nap"' >/dev/null ||
  fail "a refused travel-on left Naples' map"

"$here/../../tools/drive/play-on" "$drive" "$work/data" 7 >"$work/out" 2>"$work/err" ||
  fail "the bot did not win Naples' seven levels left: $(cat "$work/out" "$work/err" | tail -5)"

"$drive" --data-dir "$work/data" --size 1280x720 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(map)
state
SCRIPT
  fail "the finished Naples map did not come up"
# The window that says Hong Kong is open comes once, on the first visit of the map after it
# opened; a new day's greeting may come too.
closing=""
grep '^{' "$work/out" | grep '"UICityUnlockedPanel"' >/dev/null && closing+=$'tap UICityUnlockedPanel/Frame/Body/Ok\nwait 2\n'
grep '^{' "$work/out" | grep '"UIDailyLoginPanel"' >/dev/null && closing+=$'tap UIDailyLoginPanel/Frame/Body/Close\nwait 2\n'
"$drive" --data-dir "$work/data" --size 1280x720 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT ||
$(map)
${closing}state
travel-on
wait 6
state
shot $shots/travel-hongkong.png
SCRIPT
  fail "travel-on did not bring up Hong Kong's map"
mapfile -t states < <(grep '^{' "$work/out")
has 0 '"city":"nap"'
has 1 '"state":"CityState","city":"hk"'
lacks 1 '"UICitySelectionPanel"'

"$drive" --data-dir "$work/data" --size 1280x720 --seed 5 >"$work/out" 2>"$work/err" <<SCRIPT || true
$(map)
travel-on
quit
SCRIPT
grep -q '^error: hk still has levels left to win$' "$work/out" ||
  fail "travel-on did not stay on Hong Kong's map with its levels to play"
echo "travel.sh: from a finished Naples to Hong Kong by travel-on"
