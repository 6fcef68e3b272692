#!/usr/bin/env bash
# The long form of random play: the monkey from a new, a middle and a late save, on several seeds
# each. The middle and late saves are played to once by the bot (tools/drive/play-on) and copied
# for every run, so each seed starts from the same save. A run fails on a crash, a sanitizer
# report, an escaped exception, the game quitting or a dead screen; every run is tried, and the
# figures (save, seed, actions, seconds, where it ended) are printed one line a run.
# tests/play/long/soak.sh PROGRAM [ACTIONS] [MIDDLE-STAGES] [LATE-STAGES] [SEEDS...]
# The defaults are 20000 actions, 5 and 9 won stages, and seeds 21, 22 and 23. With SOAK_SAVES
# set to a folder holding the data folders `middle` and `late`, those saves are used instead;
# SOAK_FROM names the saves to start from (default "new middle late"), so the runs can be split.
# The game syncs every save to disk; with TMPDIR on a memory file system (/dev/shm) the runs
# wait for no disk.
set -uo pipefail
program=$(realpath "${1:?usage: soak.sh PROGRAM [ACTIONS] [MIDDLE-STAGES] [LATE-STAGES] [SEEDS...]}")
actions=${2:-20000}
middle=${3:-5}
late=${4:-9}
shift $(($# < 4 ? $# : 4))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(21 22 23)
here=$(cd "$(dirname "$0")" && pwd)
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "soak.sh: no simmerak-drive beside $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

from=${SOAK_FROM:-new middle late}
# The saves: an empty folder, and two played to by the bot.
mkdir -p "$work/new"
for save in middle late; do
  [[ " $from " == *" $save "* ]] || continue
  if [ -n "${SOAK_SAVES:-}" ]; then
    cp -a "$SOAK_SAVES/$save" "$work/$save" || { echo "soak.sh: no $save save in $SOAK_SAVES"; exit 1; }
    rm -f "$work/$save/simmerak.lock"
    continue
  fi
  stages=$middle
  [ "$save" = late ] && stages=$late
  started=$SECONDS
  "$here/../../../tools/drive/play-on" "$drive" "$work/$save" "$stages" 5 >"$work/$save.played" ||
    { echo "soak.sh: the $save save ($stages won stages) could not be played to"; exit 1; }
  echo "soak.sh: $save save: $stages won stages in $((SECONDS - started)) s; $(cat "$work/$save.played")"
done

failures=0
runs=0
for save in $from; do
  for seed in "${seeds[@]}"; do
    run="$work/run"
    rm -rf "$run" && mkdir -p "$run"
    cp -a "$work/$save/." "$run/data" 2>/dev/null || mkdir -p "$run/data"
    runs=$((runs + 1))
    started=$SECONDS
    status=0
    printf 'monkey %s\nstate\nquit\n' "$actions" |
      "$drive" --data-dir "$run/data" --size 1280x720 --seed "$seed" >"$run/out" 2>"$run/err" ||
      status=$?
    seconds=$((SECONDS - started))
    if [ "$status" -ne 0 ] || grep -a -q "escaped exception in\|AddressSanitizer\|runtime error" "$run/err"; then
      failures=$((failures + 1))
      echo "soak.sh: FAILED $save save, seed $seed, $actions actions, $seconds s (status $status):"
      grep -v '^ok$' "$run/out" | tail -5
      grep -a -A12 "AddressSanitizer\|runtime error\|Assertion\|escaped exception in" "$run/err" | head -40
      continue
    fi
    echo "soak.sh: $save save, seed $seed: $actions actions in $seconds s; at the end $(grep '^{' "$run/out")"
  done
done
[ "$failures" -eq 0 ] || { echo "soak.sh: $failures failed runs"; exit 1; }
echo "soak.sh: $runs runs of $actions random actions passed"
