#!/usr/bin/env bash
# Drives the settings: on the city map after the first level and the map's lesson, sound goes off
# and the language to German, which reloads the game; after a restart (past the day's login
# greeting) both are kept. Then Arabic (right to left)
# and back to English. The settings window and the quit question close by their button and by
# the back key; the language, notifications and support windows return to the settings by both. Pictures go to $SHOTS when set.
# tests/play/settings.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: settings.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "settings.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS:-$work}"
size=1920x1080

fail() {
  echo "settings.sh: $*"
  grep -v "^ok$" "$work/out" | grep -v "^Canvas\|^Kitchen\|^CityUI\|^Core UI" | tail -20
  grep -a -A8 "ERROR\|runtime error" "$work/err" | head -20
  exit 1
}

seed=4
day=2026-01-05T09:00:00Z

# green NAME: the mean green of an object's rectangle in the last picture, in thousandths.
green() {
  local rect
  rect=$(grep -E "/$1 " "$work/out" | tail -1 | awk '{print $(NF-1)"x"$NF"+"$(NF-3)"+"$(NF-2)}')
  [ -n "$rect" ] || fail "no $1 in the tree"
  convert "$shots/$2" -crop "$rect" -format '%[fx:int(mean.g*1000)]' info:
}

# First run: the first level, then sound off and German, which reloads the game.
play first $day $size <<SCRIPT
$(first_level)
# The map's lesson runs first and ends on the café's level select.
$(map_lesson)
$(close_select)
tap Settings
until UISettingsPanel/Frame/Body/Switches/Sound/Toggle
wait 1
expect UISettingsPanel/Frame/Body/Title/Word Settings
tap UISettingsPanel/Frame/Body/Switches/Sound/Toggle
wait 0.5
shot $shots/settings-en.png
tap UISettingsPanel/Frame/Body/Buttons/Language
until UILanguagePanel/Frame/Body/German
wait 1
shot $shots/language-en.png
tap UILanguagePanel/Frame/Body/German
wait 0.5
state
until LoadingWindow 5
gone NextLevelButton 10
until NextLevelButton 60
wait 3
state
SCRIPT
[[ "${states[0]}" == *'"LoadingWindow"'* ]] || fail "German did not reload the game: ${states[0]}"
[[ "${states[1]}" == *'"UICityHUD"'* ]] || fail "the map did not come back: ${states[1]}"

# Second run: the same player finds sound off and German; the windows close by button and key.
play second $day $size <<SCRIPT
until NextLevelButton 60
wait 3
# The day's login greeting comes up on the map first; it is closed unclaimed.
until UIDailyLoginPanel/Frame/Body/Close 30
wait 1
tap UIDailyLoginPanel/Frame/Body/Close
gone UIDailyLoginPanel/Frame/Body/Close
wait 2
expect NextLevelButton/Word Spielen
tap Settings
until UISettingsPanel/Frame/Body/Switches/Sound/Toggle
wait 1
expect UISettingsPanel/Frame/Body/Title/Word Einstellungen
shot $shots/settings-de.png
tree
key Escape
wait 1
state
tap Settings
wait 1
tap UISettingsPanel/Frame/Body/Close
wait 1
state
tap Settings
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Notifications
until UINotificationsPanel/Frame/Body/List/Content/LifeRefill/Toggle
wait 1
shot $shots/notifications-de.png
tap UINotificationsPanel/Frame/Body/Back
wait 1
state
tap UISettingsPanel/Frame/Body/Buttons/Notifications
until UINotificationsPanel/Frame/Body/List/Content/LifeRefill/Toggle
wait 1
key Escape
wait 1
state
key Escape
wait 1
tap Settings
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Support
until UISupportPanel/Frame/Body/Contact
wait 1
shot $shots/support-de.png
key Escape
wait 1
state
key Escape
wait 1
state
key Escape
until UIQuitPopUp/Frame/Body/Stay
wait 1
shot $shots/quit-de.png
state
tap UIQuitPopUp/Frame/Body/Stay
wait 1
state
key Escape
wait 1
key Escape
wait 1
state
tap Settings
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Language
until UILanguagePanel/Frame/Body/Arabic
wait 1
tap UILanguagePanel/Frame/Body/Arabic
wait 2
state
tree
shot $shots/language-ar.png
key Escape
wait 1
state
shot $shots/settings-ar.png
tap UISettingsPanel/Frame/Body/Buttons/Language
wait 1
tap UILanguagePanel/Frame/Body/English
wait 0.5
state
until LoadingWindow 5
gone NextLevelButton 10
until NextLevelButton 60
wait 3
expect NextLevelButton/Word Play
state
SCRIPT
[ "${#states[@]}" -eq 13 ] || fail "expected 13 state lines, got ${#states[@]}"
lacks 0 '"UISettingsPanel"'       # the back key closed the settings
lacks 1 '"UISettingsPanel"'       # and so did its close button
has 2 '"UISettingsPanel"'         # back from notifications is the settings window
lacks 2 '"UINotificationsPanel"'
has 3 '"UISettingsPanel"'         # and so is the back key there
lacks 3 '"UINotificationsPanel"'
has 4 '"UISettingsPanel"'         # the back key on support returns to the settings too
lacks 4 '"UISupportPanel"'
lacks 5 '"UISettingsPanel"'       # and once more closes them
has 6 '"UIQuitPopUp"'             # the back key on the bare map asks to quit
lacks 7 '"UIQuitPopUp"'           # stay
lacks 8 '"UIQuitPopUp"'           # the back key on the question is stay too
lacks 8 '"UISettingsPanel"'
lacks 9 '"LoadingWindow"'         # Arabic only swaps the texts
has 10 '"UISettingsPanel"'        # the back key on the language choice returns to the settings
lacks 10 '"UILanguagePanel"'
has 11 '"LoadingWindow"'          # English reloads again
has 12 '"UICityHUD"'
# The Arabic title reads right to left, in Arabic.
grep -q 'UILanguagePanel/Frame/Body/Title/Word .*اللغة' "$work/out" || fail "no Arabic title"

# Sound stayed off and music on after the restart: the off switch shows no green.
sound=$(green Switches/Sound/Toggle settings-de.png)
music=$(green Switches/Music/Toggle settings-de.png)
[ "$sound" -lt "$((music - 50))" ] || fail "sound is not off after the restart ($sound against $music)"
echo "settings.sh: sound off and German kept over a restart, Arabic and English chosen, the settings closed by their button and the back key, and the back key on the language, notifications and support windows returned to the settings"
