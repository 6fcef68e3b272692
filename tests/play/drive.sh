#!/usr/bin/env bash
# Drives the game with no window: taps "Play" by name at three screen sizes, where the press
# must change its caption, takes pictures, and checks that the same seed gives the same run,
# picture for picture.
# tests/play/drive.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: drive.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "drive.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME SIZE: the script below, answers into NAME.out, pictures into NAME-*.png. The player
# has answered the consent before (the stand-in keeps the choice in the data folder): on a first
# run its dialog covers the title, and no tap reaches Play.
run() {
  mkdir -m 700 "$work/data-$1"
  echo '{"accepted":"true","decided":"true"}' >"$work/data-$1/consent.json"
  printf '%s\n' "until Play" "expect Play/Label Play" "shot $work/$1-before.png" "tap Play" \
    "wait 0.5" "expect Play/Label Let's cook!" "shot $work/$1-after.png" "key Escape" "quit" |
    "$drive" --data-dir "$work/data-$1" --size "$2" --seed 7 >"$work/$1.out" 2>"$work/$1.err" ||
    { echo "drive.sh: $1 failed"; cat "$work/$1.out" "$work/$1.err"; exit 1; }
}

for size in 1024x768 1920x1080 2560x1080; do
  run "$size" "$size"
  [ "$(grep -c '^ok$' "$work/$size.out")" -eq 9 ] || { echo "drive.sh: $size answers:"; cat "$work/$size.out"; exit 1; }
  width=$(identify -format '%w' "$work/$size-before.png")
  [ "$width" = "${size%x*}" ] || { echo "drive.sh: picture at $size is $width wide"; exit 1; }
done

run again 1920x1080
cmp -s "$work/1920x1080-after.png" "$work/again-after.png" || { echo "drive.sh: the same seed gave another picture"; exit 1; }
echo "drive.sh: the driver tapped Play at three sizes, and a second run repeated the first"
