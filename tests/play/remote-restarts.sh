#!/usr/bin/env bash
# Remote configuration over restarts inside one run of the game. With the remote-config
# start-up handler chosen by a patch and the start waiting for it, two language changes in the
# settings each reload the game to the map. Then, with the shipped handler and its refresh and
# analytics-ping loops at a minute, two such reloads leave one loop of each: ten minutes give ten
# diff requests and ten pings, and the won level still offers its rewarded video.
# tests/play/remote-restarts.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: remote-restarts.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "remote-restarts.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

fail() {
  echo "remote-restarts.sh: $*"
  grep -v "^ok$" "$work/out" 2>/dev/null | grep -v "^Canvas\|^Kitchen\|^CityUI\|^Core UI" | tail -20
  grep -a "ERROR\|runtime error" "$work/err" 2>/dev/null | head -20
  exit 1
}
fresh() { rm -rf "$data" && mkdir -p "$data" && chmod 700 "$data"; }
run() {  # run PATCH: one start of the game on the data folder, the script on standard input
  "$drive" --data-dir "$data" --size 1280x720 --seed 5 --patch "$1" >"$work/out" 2>"$work/err" ||
    fail "the run failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command failed"
}
# language NAME WORD: the language chosen in the settings; the game reloads to the map, where the
# day's login greeting (unclaimed) comes up again and is closed, and whose next-level button then
# reads WORD.
language() {
  cat <<STANZA
tap Settings
until UISettingsPanel/Frame/Body/Buttons/Language
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Language
until UILanguagePanel/Frame/Body/$1
wait 1
tap UILanguagePanel/Frame/Body/$1
until LoadingWindow 5
gone NextLevelButton 10
until NextLevelButton 60
until UIDailyLoginPanel/Frame/Body/Close 30
wait 1
tap UIDailyLoginPanel/Frame/Body/Close
gone UIDailyLoginPanel/Frame/Body/Close
wait 2
expect NextLevelButton/Word $2
state
STANZA
}
count() { grep -c "$1" "$2" 2>/dev/null || true; }
# From the map, the next level's stage started.
next_stage() {
  cat <<'STANZA'
tap NextLevelButton
until LevelSelect/Frame/Body/Stage/Play 10
wait 1
tap LevelSelect/Frame/Body/Stage/Play
gone LevelSelect/Frame/Body/Stage/Play
until LevelHud/Pause 30
wait 3
STANZA
}

# The remote-config handler, waited for at every start: each language change restarts the
# framework, which waits for the handler again, and comes back to the map.
fresh
cat >"$work/handler.json" <<'JSON'
{"servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.Firebase.FirebaseRemoteConfigHandler",
                   "waitForRemoteConfig":true}}
JSON
cat >"$data/remote-config-values.json" <<'JSON'
{"CORE_CONFIG_DIFF":"{\"CitiesConfig\":{\"citiesData\":{\"1\":{\"requiredStars\":21}}}}"}
JSON
run "$work/handler.json" <<SCRIPT
$(first_level)
$(map_lesson)
$(close_select)
$(language German Spielen)
$(language English Play)
tree
quit
SCRIPT
[ "$(grep -c '"UICityHUD"' "$work/out")" -eq 2 ] || fail "a language change did not reach the map"
grep 'Progress/City/Stars ' "$work/out" | tail -1 | grep -q '"21"$' ||
  fail "after the restarts the map lost the remote-config patch"
[ "$(count '"call":"fetch"' "$data/sdk-calls.jsonl")" -ge 3 ] ||
  fail "not every start asked the remote config: $(count '"call":"fetch"' "$data/sdk-calls.jsonl") fetches"

# The shipped handler with its loops at a minute, over two in-process restarts. The driver is
# talked to command by command, so that the counts are taken between its commands.
fresh
cat >"$work/loops.json" <<'JSON'
{"ConfigServiceConfigNode":{"automaticConfigRefreshIntervalSeconds":60,
                            "automaticAnalyticsPingDelaySeconds":60}}
JSON
requests="$data/remote-config-requests.jsonl"
german() { language German Spielen; }
english() { language English Play; }
start_driver 1280x720 5 --patch "$work/loops.json"
each first_level map_lesson close_select german english
requests_before=$(count . "$requests")
pings_before=$(count '"analytics_ping"' "$data/sdk-calls.jsonl")
must "wait 600"
refreshes=$(($(count . "$requests") - requests_before))
pings=$(($(count '"analytics_ping"' "$data/sdk-calls.jsonl") - pings_before))
[ "$refreshes" -eq 10 ] || fail "ten minutes after two restarts gave $refreshes diff requests, not 10"
[ "$pings" -eq 10 ] || fail "ten minutes after two restarts gave $pings analytics pings, not 10"

# The rewarded video is still offered after the restarts: the next won level shows its button.
each next_stage
must "autoplay 1"
must "until LevelSuccess/Frame/Body/WithAd/Double 30"
must quit
echo "remote-restarts.sh: two language changes each reloaded to the map with the remote-config"
echo "handler waited for; after two reloads ten minutes gave $refreshes refreshes and $pings pings,"
echo "and the rewarded video was still offered"
