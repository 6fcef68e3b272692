#!/usr/bin/env bash
# Remote configuration end to end, on the in-process stand-in backend. A diff seeded for linux and
# this version is asked for once the player has answered the consent; the game stores the patch,
# its counter-patch and the diff, and from the next start the map shows the diff's stars for the
# next city. An empty diff gives the shipped value back; a diff that names another backend does
# not move the game off the stand-in; offline, the start goes on with one error line.
# tests/play/remote-config.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: remote-config.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "remote-config.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
chmod 700 "$data"

fail() {
  echo "remote-config.sh: $*"
  grep -v "^ok$" "$work/out" 2>/dev/null | tail -20
  grep -a "ERROR\|runtime error" "$work/err" 2>/dev/null | head -20
  exit 1
}

version=$(sed -n 's/.*"version": *"\([^"]*\)".*/\1/p' "$(dirname "$0")/../../content/config/framework/BuildInfo.json")
seed() {  # seed STARS [REQUEST_URL]: the diff the stand-in serves for linux and this version
  local url=""
  [ -z "${2:-}" ] || url=",\"ConfigServiceConfigNode\":{\"webRequestConfiguration\":{\"requestUrl\":\"$2\"}}"
  cat >"$data/remote-config-diffs.json" <<JSON
{"diffs":[{"platform":"linux","version":"$version",
  "diff":{"CitiesConfig":{"citiesData":{"1":{"requiredStars":$1}}},"diffInfo":{"diffUuid":"d-$1"}$url}}]}
JSON
}
run() {  # run SCRIPT: one start of the game on the data folder
  "$drive" --data-dir "$data" --size 1280x720 --seed 5 >"$work/out" 2>"$work/err" <<<"$1" ||
    fail "the run failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command failed"
}
stars() {  # the next city's stars on the map's progress bar
  grep 'Progress/City/Stars ' "$work/out" | sed -n 's/.*"\([0-9]*\)"$/\1/p' | tail -1
}
to_map="until NextLevelButton 30
wait 2
tree"

seed 12
run "$(first_level)
wait 3
quit"
requests="$data/remote-config-requests.jsonl"
[ -s "$requests" ] || fail "no diff request reached the stand-in"
first=$(head -1 "$requests")
for field in '"platform_id":"linux"' "\"version\":\"$version\"" '"has_consent":true' '"tester-mode":"false"' '"player_seed":'; do
  grep -q "$field" <<<"$first" || fail "the request lacks $field: $first"
done
for file in lastPatch.json lastCounterPatch.json WebConfiguratorDiffCache; do
  [ -s "$data/$file" ] || fail "the data folder holds no $file"
done
player_seed=$(sed -n 's/.*"player_seed":\([0-9.e-]*\).*/\1/p' <<<"$first")

run "until NextLevelButton 30
$(map_lesson)
$(close_select)
tree
quit"
[ "$(stars)" = 12 ] || fail "the next start shows $(stars) stars for the next city, not the diff's 12"
grep -q "\"player_seed\":$player_seed" "$(tail -1 "$requests" >"$work/last"; echo "$work/last")" ||
  fail "the player seed changed between starts"

# A diff that names another backend keeps the game on the stand-in.
seed 14 "http://elsewhere.invalid/api/v1/"
run "$to_map
quit"
run "$to_map
quit"
[ "$(stars)" = 14 ] || fail "the diff after the address change did not arrive: $(stars) stars"
grep -q elsewhere "$data/lastPatch.json" && fail "the stored patch carries the other backend"

# An empty diff restores the shipped value through the counter-patch.
echo '{"diffs":[]}' >"$data/remote-config-diffs.json"
run "$to_map
quit"
run "$to_map
quit"
[ "$(stars)" = 30 ] || fail "an empty diff left $(stars) stars, not the shipped 30"

# Offline: the request fails with one error line, and the start goes on to the game's own
# no-internet popup.
run "network off
until UINoInternetAccessPopUp/Frame/Body/Retry 30
wait 3
quit"
[ "$(grep -c "Failure during fetching config" "$work/err")" -eq 1 ] || fail "not one error line offline"
# The other start-up handler, chosen by a local patch: the services start once the remote-config
# value's patch is in place, so the first map already shows it; offline the start goes on.
rm -rf "$data" && mkdir -p "$data" && chmod 700 "$data"
cat >"$work/handler.json" <<'JSON'
{"servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.Firebase.FirebaseRemoteConfigHandler",
                   "waitForRemoteConfig":true}}
JSON
cat >"$data/remote-config-values.json" <<'JSON'
{"CORE_CONFIG_DIFF":"{\"CitiesConfig\":{\"citiesData\":{\"1\":{\"requiredStars\":21}}}}"}
JSON
run_patched() {
  "$drive" --data-dir "$data" --size 1280x720 --seed 5 --patch "$work/handler.json" \
    >"$work/out" 2>"$work/err" <<<"$1" || fail "the run with the remote-config handler failed"
  [ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command failed"
}
run_patched "$(first_level)
$(map_lesson)
$(close_select)
tree
quit"
[ "$(stars)" = 21 ] || fail "the remote-config handler's patch was not in place: $(stars) stars"
grep -q '"call":"fetch"' "$data/sdk-calls.jsonl" || fail "no remote-config fetch was recorded"
run_patched "network off
until UINoInternetAccessPopUp/Frame/Body/Retry 30
quit"
grep -q "Downloading Firebase Remote Config failed." "$work/err" ||
  fail "the offline fetch did not fail as such"
echo "remote-config.sh: the seeded diff reached the map, and went again with an empty one; the"
echo "remote-config handler patched the start before the services ran"
