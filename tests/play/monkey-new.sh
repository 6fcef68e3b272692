#!/usr/bin/env bash
# Random play from a new player's first start: taps, drags, back keys, pauses and waits, now and
# then where a lesson's hand points. Fails on a crash, a sanitizer report, an exception that
# escaped, the game quitting, or a dead screen (the monkey's own check).
# tests/play/monkey-new.sh PROGRAM [ACTIONS] [SEED]   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: monkey-new.sh PROGRAM [ACTIONS] [SEED]}")
actions=${2:-2000}
seed=${3:-11}
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "monkey-new.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'monkey %s\nstate\nquit\n' "$actions" |
  "$drive" --data-dir "$work/data" --size 1280x720 --seed "$seed" >"$work/out" 2>"$work/err" || {
  echo "monkey-new.sh: $actions random actions with seed $seed failed:"
  grep -v '^ok$' "$work/out" | tail -5
  grep -a -A12 "AddressSanitizer\|runtime error\|Assertion\|escaped exception in" "$work/err" | head -30
  exit 1
}
if grep -a -q "escaped exception in" "$work/err"; then
  echo "monkey-new.sh: an exception escaped during random play:"
  grep -a -A6 "escaped exception in" "$work/err" | head -20
  exit 1
fi
echo "monkey-new.sh: $actions random actions with seed $seed from a new start; at the end $(grep '^{' "$work/out")"
