# shellcheck shell=bash
# The start-up every play script goes through, kept in one place. Sourced by the scripts
# (`. "$(dirname "$0")/lib/start.sh"`), never run on its own; ctest runs only the scripts
# directly under tests/play/.
#
# Each stanza prints driver commands, one a line, so a script can put it in the here-document
# it feeds the driver:
#     "$drive" ... <<SCRIPT
#     $(first_level)
#     $(map_lesson)
#     ...
# or send it to a driver it talks to command by command (`each first_level`, see below).

# A new player accepts the consent; the first level's kitchen comes up with the first lesson.
consent() {
  cat <<'STANZA'
until ConsentAccept
tap ConsentAccept
until LevelHud/Pause 30
STANZA
}

# The first lesson's opening step is tapped through; its hand then points at the kitchen.
first_lesson() {
  cat <<'STANZA'
until TutorialOverlay/Fade 30
tap TutorialOverlay/Fade
wait 5
STANZA
}

# The bot plays the level on screen (following a lesson's hand where one points) and wins; the
# win is continued back to the map, whose building animations are waited out.
win_to_map() {
  cat <<'STANZA'
autoplay 1
until LevelSuccess/Frame/Body/WithAd/Continue 30
wait 1
tap LevelSuccess/Frame/Body/WithAd/Continue
until NextLevelButton 30
wait 6
STANZA
}

# From an empty data folder to the map after the first level.
first_level() {
  consent
  first_lesson
  win_to_map
}

# The map's lesson, followed to its end, which opens the café's level select.
map_lesson() {
  cat <<'STANZA'
autoplay 0
until LevelSelect/Frame/Body/Stage/Play 30
STANZA
}

# The level select put away by the back key, leaving the map.
close_select() {
  cat <<'STANZA'
key Escape
gone LevelSelect/Frame/Body/Stage/Play
wait 1
STANZA
}

# The stage on the open level select, played by the bot and won, back to the map.
play_stage() {
  cat <<'STANZA'
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
STANZA
  win_to_map
}

# From the map, the next level's window by the map's button, its stage won, back to the map.
next_level() {
  cat <<'STANZA'
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
STANZA
  play_stage
}

# offer_away NAME: the offer popup NAME that coming back to the map brings (the starter pack after
# the second level) is closed by its button; while it shows, it dims the map and takes its taps.
offer_away() {
  printf '%s\n' "until $1/Frame/Body/Close 10" "wait 1" "tap $1/Frame/Body/Close" \
    "gone $1/Frame/Body/Close 5" "wait 1"
}

# A later start on another day: the map comes up with the day's login greeting, which is
# closed unclaimed.
close_login() {
  cat <<'STANZA'
until NextLevelButton 30
until UIDailyLoginPanel/Frame/Body/Close 30
wait 1
tap UIDailyLoginPanel/Frame/Body/Close
gone UIDailyLoginPanel/Frame/Body/Close
wait 2
STANZA
}

# dims_map OVER BARE: true when the picture OVER shows the map dimmed beside a window's frame,
# against the picture BARE of the same map with no window: the strip along the screen's left
# edge, between the top bar and the buttons along the bottom, is at most three quarters as
# bright. A window that dims the screen behind it takes some 70% off the map there.
dims_map() {
  local width height strip over bare
  read -r width height < <(identify -format '%w %h' "$2")
  strip="$((width / 12))x$((height * 2 / 5))+0+$((height * 3 / 10))"
  over=$(convert "$1" -crop "$strip" -colorspace Gray -format '%[fx:int(mean*1000)]' info:)
  bare=$(convert "$2" -crop "$strip" -colorspace Gray -format '%[fx:int(mean*1000)]' info:)
  [ $((over * 4)) -le $((bare * 3)) ]
}

# ---- Talking to a driver command by command ------------------------------------------------
# For scripts that start the driver by `start_driver` (a coprocess named DRIVE).

# start_driver SIZE SEED [OPTION...]: a driver on the player's data folder, "$work/data", in a
# screen of that size, answering through the coprocess DRIVE; its process in $drive_pid, its log
# added to "$work/err". Needs $drive and $work. At the script's end the driver is ended and $work
# removed (the log copied to $KEEP first, when it is set).
start_driver() {
  local size=$1 seed=$2
  shift 2
  coproc DRIVE { exec "$drive" --data-dir "$work/data" --size "$size" --seed "$seed" "$@" 2>>"$work/err"; }
  drive_pid=$DRIVE_PID
  trap 'kill "${drive_pid:-}" 2>/dev/null || true; [ -z "${KEEP:-}" ] || cp "$work/err" "$KEEP"; rm -rf "$work" 2>/dev/null || true' EXIT
}

# fail MESSAGE: the script stops, saying why, what the player's state was last, and what the
# driver logged as errors. A script that has more to say defines its own after sourcing this.
fail() {
  echo "$(basename "$0"): ${size:+$size: }$*"
  echo "last state: ${current:-none}"
  grep -a "stopped at\|ERROR\|runtime error\|AddressSanitizer" "$work/err" 2>/dev/null | head -20
  exit 1
}

# send COMMAND: its answer lines in $answer; false when the driver answered an error.
send() {
  echo "$1" >&"${DRIVE[1]}"
  answer=""
  local line
  while IFS= read -r -t 300 line <&"${DRIVE[0]}"; do
    [ "$line" = ok ] && return 0
    case "$line" in error:*) answer="$line"; return 1 ;; esac
    answer+="$line"$'\n'
  done
  fail "the driver gave no answer to: $1"
}
must() { send "$1" || fail "$1: $answer"; }

# each STANZA...: every command of the stanzas sent in turn, each one required to succeed.
each() {
  local stanza line
  for stanza in "$@"; do
    while IFS= read -r line; do
      if [ -n "$line" ]; then must "$line"; fi
    done < <("$stanza")
  done
}

# The driver's state line in $current, and questions about it.
state() {
  must state
  current=$answer
}
# A lost stage left: the rescue offer declined when it comes, then the fail panel; the map
# offers the stage again.
leave_lost_stage() {
  if send "until BuyBoost/Frame/Body/Close 30"; then
    must "wait 1"
    must "tap BuyBoost/Frame/Body/Close"
  fi
  must "until LevelFail/Frame/Body/Leave 30"
  must "wait 1"
  must "tap LevelFail/Frame/Body/Leave"
}

in_state() { grep -q "\"state\":\"$1\"" <<<"$current"; }
# The windows of the state line other than the map's own (its HUD, the reward fly-in) and the
# developer's buttons, which the development build shows, one a line.
other_windows() {
  sed 's/.*"windows":\[\(.*\)\].*/\1/' <<<"$current" | tr ',' '\n' | tr -d '"' |
    grep -v -x "UICityHUD\|RewardFlyIn\|DebugPanelHUD" || true
}
shows() { grep -q "\"$1\"" <<<"$current"; }
field() { sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p" <<<"$current"; }

# The text that the object NAME shows, from the driver's tree. Call it as `$(text_of NAME)`
# alone: inside a pipeline or a nested subshell the driver's pipes are closed.
text_of() {
  must tree
  sed -n "s|.*$1 [^\"]*\"\([^\"]*\)\"$|\1|p" <<<"$answer" | head -1
}
# number_of NAME: the digits of what the object NAME shows in $number ("+35" and "1,250" give
# 35 and 1250); a failure when it shows none.
number_of() {
  must tree
  number=$(sed -n "s|.*$1 [^\"]*\"\([^\"]*\)\"$|\1|p" <<<"$answer" | head -1)
  number=${number//[^0-9]/}
  [ -n "$number" ] || fail "$1 shows no number"
}

# Lessons that hold the screen are followed until they let go.
lessons() {
  local tries
  for tries in 1 2 3 4 5; do
    state
    shows TutorialOverlay || return 0
    must "autoplay 0"
  done
  fail "a lesson still holds the screen: $current"
}

# ---- One run of the driver for each start of the game -------------------------------------
# For scripts that start the driver once per start of the game on one player's data folder,
# "$work/data", and define $drive, $work and `fail MESSAGE`; $seed picks the run's randomness
# (5 unless the script sets it).

# play NAME DATE SIZE: the driver script on standard input, run at that date in a screen of that
# size; every command must succeed. The state lines it printed are in ${states[@]}, its answers
# in "$work/out" and its log in "$work/err".
play() {
  "$drive" --data-dir "$work/data" --size "$3" --seed "${seed:-5}" --now "$2" \
    >"$work/out" 2>"$work/err" || fail "the $1 run failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command of the $1 run failed"
  mapfile -t states < <(grep '^{' "$work/out")
}

# has N TEXT, lacks N TEXT: the Nth state line (from 0) of the last run holds TEXT, or not.
has() { [[ "${states[$1]}" == *"$2"* ]] || fail "state $(($1 + 1)) lacks $2: ${states[$1]}"; }
lacks() { [[ "${states[$1]}" != *"$2"* ]] || fail "state $(($1 + 1)) still has $2: ${states[$1]}"; }
