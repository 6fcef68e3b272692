#!/usr/bin/env bash
# The tester menu's advertising and remote-configuration pages, played as a tester does, over
# the desktop stand-ins: each ad unit's section prepares and shows its unit (the banner also
# hides) and its event log follows the calls, the controller's events and the results; the web
# configurator page toggles the tester mode, downloads and applies a diff seeded in the stand-in
# backend; the remote-config page switches this install's override on, and after a restart the
# override is in use.
# tests/play/tester-ad-pages.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: tester-ad-pages.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "tester-ad-pages.sh: no simmerak-drive beside $program"; exit 1; }
work=$(mktemp -d)
size=1280x720
. "$(dirname "$0")/lib/start.sh"

cat >"$work/patch.json" <<'JSON'
{"TesterGUIConfigNode": {"launcherConfiguration": {"sequence": [0, 2, 3]}},
 "core_firebaseRemoteConfig": {"overrideValues": [{"key": "TESTER_KEY", "value": "on"}]}}
JSON
open_menu="drag 50 50 640 360 1230 50 640 360 1230 670"
page=TesterGUI/Document/TesterGUI/Body/ToolbarPanel/Scroll/Content
# shows TEXT: the tree has a line that shows exactly TEXT.
tree_shows() { must tree; grep -qF "\"$1\"" <<<"$answer"; }
# log_has UNIT TEXT: a line of UNIT's event log starts with TEXT.
log_has() {
  must tree
  grep "/$1/Body/Logs" <<<"$answer" | grep -F "\"$2" >/dev/null
}

mkdir -p "$work/data"
chmod 700 "$work/data"
start_driver "$size" 7 --patch "$work/patch.json"
each consent
must "wait 8"
must "$open_menu"
must "until appHeader 5"
must "tap AdvertisementsTester/Header/Caption"
must "wait 1"
tree_shows "Available ad units:" || fail "the advertisements page lists no units"
for unit in Rewarded Interstitial Banner; do
  grep -q "AdvertisementsTester/Body/$unit/Header/Caption" <<<"$answer" || fail "no $unit section"
done

# Rewarded: prepared, then shown; the card counts down and pays.
must "tap Rewarded/Header/Caption"
must "wait 1"
must "tap Rewarded/Body/Prepare()"
must "wait 2"
log_has Rewarded "→ Called: .Prepare(OnPrepare,\"default\");" || fail "the prepare call is not logged"
log_has Rewarded "← PrepareResult Callback for Rewarded Ready : True" || fail "the prepare result is not logged"
must "tap Rewarded/Body/Show()"
must "until AdvertOverlay/Advert/Frame/Body/AdSkip 5"
must "wait 1"
log_has Rewarded "← Showing event" || fail "the rewarded unit's Showing event is not logged"
must "gone AdvertOverlay/Advert/Frame/Body/AdSkip 10"
must "wait 1"
log_has Rewarded "← Finished Success:True Rewarded:True" || fail "the rewarded finish is not logged"
log_has Rewarded "← ShowResult Callback: Rewarded WasRewarded:True" || fail "the rewarded result is not logged"
grep "/Rewarded/Body/Logs" <<<"$answer" | grep -F "Type: LevelPlayRewardedAdResult Provider: " >/dev/null ||
  fail "the rewarded result does not name its type"
# The log, read, is folded away, so that the controller's status opens on the screen below it.
rewarded_log=$(grep -o 'Rewarded/Body/Logs[^/ ]*/Header/Caption' <<<"$answer" | head -1 || true)
[ -n "$rewarded_log" ] || fail "the rewarded unit shows no log"
must "tap $rewarded_log"
must "wait 1"
must "tap ControllerStatusRewarded/Header/Caption"
must "wait 1"
must tree
grep -q '"Active provider: \[LevelPlay\]' <<<"$answer" || fail "the status view names no active provider"
must "tap Rewarded/Header/Caption"

# Interstitial: shown and skipped.
must "tap Interstitial/Header/Caption"
must "wait 1"
must "tap Interstitial/Body/Show()"
must "until AdvertOverlay/Advert/Frame/Body/AdSkip 5"
must "wait 1"
must "tap AdvertOverlay/Advert/Frame/Body/AdSkip"
must "gone AdvertOverlay/Advert/Frame/Body/AdSkip 5"
must "wait 1"
log_has Interstitial "→ Called: Show(OnShowResult,\"default\");" || fail "the interstitial show is not logged"
log_has Interstitial "← ShowResult Callback for Interstitial Result: " || fail "the interstitial result is not logged"
must "tap Interstitial/Header/Caption"

# Banner: shown along the bottom, then hidden.
must "tap Banner/Header/Caption"
must "wait 1"
must "tap Banner/Body/Prepare()"
must "wait 3"
must "tap Banner/Body/Show()"
must "until AdBanner 10"
log_has Banner "← Showing event" || fail "the banner's Showing event is not logged"
must "tap Banner/Body/Hide()"
must "gone AdBanner 5"
log_has Banner "→ Called: Hide();" || fail "the banner's hide is not logged"
must "tap Banner/Header/Caption"
must "tap AdvertisementsTester/Header/Caption"

# The web configurator: tester mode on, then a diff seeded now is downloaded and applied.
version=$(sed -n 's/.*"version": *"\([^"]*\)".*/\1/p' "$(dirname "$0")/../../content/config/framework/BuildInfo.json")
cat >"$work/data/remote-config-diffs.json" <<JSON
{"diffs":[{"platform":"linux","version":"$version",
  "diff":{"CitiesConfig":{"citiesData":{"1":{"requiredStars":77}}},"diffInfo":{"diffUuid":"tester-diff"}}}]}
JSON
# The page is the last of the list: the list is scrolled to its end before and after it opens.
scroll_down="drag 200 500 200 300 200 100 200 100 200 100"
must "$scroll_down"
must "wait 1"
must "tap WebConfigurator/Header/Caption"
must "wait 1"
must "$scroll_down"
must "until WebConfigurator/Body/ToggleTesterMode 2"
tree_shows "Tester Mode Status: Off" || fail "the tester mode is not shown off"
must "tap WebConfigurator/Body/ToggleTesterMode"
tree_shows "Tester Mode Status: On" || fail "the tester mode did not switch on"
must "tap WebConfigurator/Body/Downloadremoteconfig"
must "wait 3"
must tree
grep -q '"Download status: : Success (' <<<"$answer" || fail "the download did not end in success"
grep -q '"requiredStars": *77' "$work/data/lastPatch.json" ||
  grep -q '"requiredStars":77' "$work/data/lastPatch.json" || fail "the stored patch lacks the diff"
tail -1 "$work/data/remote-config-requests.jsonl" | grep -q '"tester-mode":"true"' ||
  fail "the manual request does not carry the tester mode"
must "tap WebConfigurator/Body/ToggleTesterMode"
must "tap WebConfigurator/Header/Caption"
must "wait 1"

# The platform remote config: this install's override switched on; the restart applies it.
must "tap FirebaseRemoteConfig/Header/Caption"
must "wait 1"
tree_shows "Use the toggle to enable overrides for this install." || fail "the override is on already"
must "tap FirebaseRemoteConfig/Body/Use1overrides"
must "wait 1"
must tree
grep -q "FirebaseRemoteConfig/Body/RestartApptoapplychanges " <<<"$answer" ||
  fail "no restart button after the switch"
must quit
wait "$drive_pid" || true

start_driver "$size" 7 --patch "$work/patch.json"
must "wait 6"
must "$open_menu"
must "until appHeader 5"
must "until FirebaseRemoteConfig/Header 2"
tree_shows "Used value overrides:" || fail "the override is not in use after the restart"
tree_shows "TESTER_KEY: on" || fail "the override in use is not listed"
must quit
echo "tester-ad-pages.sh: each ad unit's section drives its unit and logs it, the web configurator applies a seeded diff, and an override switched on holds after a restart"
