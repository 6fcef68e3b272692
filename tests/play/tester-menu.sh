#!/usr/bin/env bash
# The tester menu on the map: a held drag through the corners in a wrong order opens nothing,
# the configured order (set by a patch; the game ships none) opens it with its status line;
# while it is open a tap on the map reaches no building and the back key closes the menu alone,
# without the map's quit question. Without the patch the same drag opens nothing.
# tests/play/tester-menu.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: tester-menu.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "tester-menu.sh: no simmerak-drive beside $program"; exit 1; }
work=$(mktemp -d)
size=1280x720
. "$(dirname "$0")/lib/start.sh"

# Top left, top right, bottom right (codes 0, 2 and 3).
cat >"$work/patch.json" <<'JSON'
{"TesterGUIConfigNode": {"launcherConfiguration": {"sequence": [0, 2, 3]}}}
JSON
wrong_order="drag 1230 50 640 360 50 50 640 360 1230 670"
right_order="drag 50 50 640 360 1230 50 640 360 1230 670"

start_driver "$size" 5 --patch "$work/patch.json"
each consent first_lesson win_to_map map_lesson close_select
must "$wrong_order"
must "wait 1"
send "gone appHeader 1" || fail "a drag through the corners in a wrong order opened the menu"
state
before=$(other_windows)
must tree
next_level_at=$(sed -n 's|.*/NextLevelButton \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\).*|\1 \2 \3 \4|p' <<<"$answer" | head -1 |
  awk '{print int($1 + $3 / 2), int($2 + $4 / 2)}')
[ -n "$next_level_at" ] || fail "the map shows no next-level button"
must "$right_order"
must "until appHeader 5"
status=$(text_of statusBar/Status)
[[ "$status" == "TesterGUI started with "*" foldouts." ]] || fail "the status line reads \"$status\""
# Under the open menu the map takes no tap: the café's level select stays shut.
# Where the map's next-level button lies when the menu is closed: a tap there reaches the menu.
must "tap-at $next_level_at"
must "wait 2"
state
[ "$(other_windows)" = "$before" ] || fail "a window opened under the menu: $current"
must "key Escape"
must "gone appHeader 5"
must "wait 2"
state
[ "$(other_windows)" = "$before" ] || fail "the back key that closed the menu also reached the map: $current"
must quit
wait "$drive_pid" || true

# The shipped configuration: no sequence, no menu.
start_driver "$size" 5
must "until NextLevelButton 30"
must "wait 2"
must "$right_order"
must "wait 1"
send "gone appHeader 1" || fail "the menu opened without a configured sequence"
must quit
echo "tester-menu.sh: the corner sequence opens the menu only as configured; the menu owns the screen and the back key"
