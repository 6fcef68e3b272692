#!/usr/bin/env bash
# Random play from a middle save: the bot first plays a new player's game on by some stages (past
# the first lessons of the café and the map), as a player would, then the monkey plays. Fails as
# monkey-new.sh does.
# tests/play/monkey-middle.sh PROGRAM [ACTIONS] [STAGES] [SEED]   (the driver beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: monkey-middle.sh PROGRAM [ACTIONS] [STAGES] [SEED]}")
actions=${2:-2000}
stages=${3:-5}
seed=${4:-12}
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "monkey-middle.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/../../tools/drive/play-on" "$drive" "$work/data" "$stages" "$seed" >"$work/played" ||
  { echo "monkey-middle.sh: the middle save could not be played to"; exit 1; }
printf 'monkey %s\nstate\nquit\n' "$actions" |
  "$drive" --data-dir "$work/data" --size 1280x720 --seed "$seed" >"$work/out" 2>"$work/err" || {
  echo "monkey-middle.sh: $actions random actions with seed $seed after $stages stages failed:"
  grep -v '^ok$' "$work/out" | tail -5
  grep -a -A12 "AddressSanitizer\|runtime error\|Assertion\|escaped exception in" "$work/err" | head -30
  exit 1
}
if grep -a -q "escaped exception in" "$work/err"; then
  echo "monkey-middle.sh: an exception escaped during random play:"
  grep -a -A6 "escaped exception in" "$work/err" | head -20
  exit 1
fi
echo "monkey-middle.sh: $actions random actions with seed $seed after $stages won stages; at the end $(grep '^{' "$work/out")"
