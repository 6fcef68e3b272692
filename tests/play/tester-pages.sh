#!/usr/bin/env bash
# The tester menu's console and cleanup pages, played as a tester does: the console shows the
# game's log as it comes and filters it by text; a recording writes a file with a marker line in
# it, is closed cleanly when the game quits while it records, and is replayed at the next
# opening; "Clear Persistent Data Path" deletes only the game's own files (the player's own file
# and a linked file outside stay) and the game starts again as a new player.
# tests/play/tester-pages.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: tester-pages.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "tester-pages.sh: no simmerak-drive beside $program"; exit 1; }
work=$(mktemp -d)
size=1280x720
. "$(dirname "$0")/lib/start.sh"

cat >"$work/patch.json" <<'JSON'
{"TesterGUIConfigNode": {"launcherConfiguration": {"sequence": [0, 2, 3]},
  "enabledStatusConfiguration": {"foldoutStatus": [{"foldoutName": "ConsoleLogReplayFoldout", "enabled": true}]}}}
JSON
open_menu="drag 50 50 640 360 1230 50 640 360 1230 670"
console_lines() { must tree; grep -c "/ConsoleLines/Content/Row/Line" <<<"$answer" || true; }

start_driver "$size" 7 --patch "$work/patch.json"
each consent first_lesson win_to_map map_lesson close_select
must "$open_menu"
must "until appHeader 5"
# The console page: the text filter on, the options of a fresh installation all ticked.
must "tap Console/Header/Caption"
must "tap PreconfiguredFilters/Header/Caption"
must "tap PreconfiguredFilters/Body/Enabled"
must "wait 1"
status=$(text_of statusBar/Status)
[[ "$status" == "Filtered "*" vs "*" (ZelkitSelector, Advertisements, CrossPromotion, Engine, error)" ]] ||
  fail "the text filter says \"$status\""
must "tap PreconfiguredFilters/Body/Enabled"
must "tap Console/Header/Caption"
# Recording: the stored lines, a marker, then the game quits while it records.
must "tap ConsoleLogFiles/Header/Caption"
must "tap Savecurrentandrecord"
must "wait 1"
must "tap Logamarker"
must "wait 1"
must quit
wait "$drive_pid" || true
recording=$(find "$work/data" -maxdepth 1 -name 'Log *.log' | head -1)
[ -n "$recording" ] || fail "no recording in the data folder"
grep -q "Started writing log" "$recording" || fail "the recording lacks its first line"
grep -q "^\[Manual log marker placed\] " "$recording" || fail "the marker did not land in the recording"
[ "$(tail -1 "$recording")" = "Log closed normally" ] || fail "quitting left the recording unclosed"

# The next opening lists the recording and replays it in the console.
start_driver "$size" 7 --patch "$work/patch.json"
must "until NextLevelButton 30"
must "wait 2"
must "$open_menu"
must "until appHeader 5"
# The page last opened comes up open again.
must "until Logfiles/Header 2"
name=$(basename "$recording" | tr -d ' ')
must "tap $name"
must "wait 1"
must tree
# The list opens at the recording's first line. A line long enough is cut into several rows, so
# only its start is looked for (up to a quote or backslash, which the tree writes escaped).
first=$(head -1 "$recording" | cut -c1-40 | sed 's/["\\].*//')
grep -qF "/ConsoleLines/Content/Row/Line" <<<"$answer" || fail "the console shows no lines"
grep "/ConsoleLines/Content/Row/Line" <<<"$answer" | grep -F "\"$first" >/dev/null ||
  fail "the replayed recording does not show its first line \"$(head -1 "$recording")\""
! grep "/ConsoleLines/Content/Row/Line" <<<"$answer" | grep -F "Opening file: " >/dev/null ||
  fail "the console still shows the live log"

# Cleanup: a file of the player's own and a link to a file outside stay.
echo "mine" >"$work/data/notes.txt"
echo "outside" >"$work/outside.json"
# The remote configuration has written its own copy of that file by now: the link takes its place.
ln -sfn "$work/outside.json" "$work/data/lastCounterPatch.json"
must "tap Cleanup/Header/Caption"
must "tap ClearPersistentDataPath/Header/Caption"
must "tap ClearPersistentDataPath/Body/Confirm"
# The consent is the consent platform's own (its stand-in's file stays): a new player's game
# goes straight into the first lesson's kitchen.
must "until LevelHud/Pause 30"
must "wait 2"
state
grep -q '"tutorial":"FirstTutorial"' <<<"$current" && [ "$(field coins)" = 0 ] ||
  fail "the game did not start anew as a new player: $current"
[ -f "$work/data/notes.txt" ] || fail "the player's own file went with the cleanup"
# The new game's remote configuration writes its patch again, over the link and not through it.
[ "$(cat "$work/outside.json")" = outside ] || fail "the cleanup went through a link"
[ -z "$(find "$work/data" -maxdepth 1 -name 'Log *.log')" ] || fail "the recordings stayed"
grep -q "\[Cleanup\] Deleted .* of the game's files in .*could not delete: lastCounterPatch.json (not a plain file); the save was deleted" "$work/err" ||
  fail "the cleanup's line does not say what happened"
must quit
echo "tester-pages.sh: the console filters and records the log, a recording replays, and the cleanup keeps what is not the game's"
