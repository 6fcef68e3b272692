#!/usr/bin/env bash
# The consent choice reaches the phone SDKs' stand-ins both ways. A player who accepted at the
# first start declines in the settings (support, consent choices): analytics, the social SDK,
# crash reports and in-app messages record their switches going off, and the analytics pings
# that follow are not collected. Accepting again there switches all four back on, and pings are
# collected again. (The analytics ping runs every minute here, by a patch.)
# tests/play/consent-sdks.sh PROGRAM   (the driver is found beside the game)
set -euo pipefail
program=$(realpath "${1:?usage: consent-sdks.sh PROGRAM}")
drive="$(dirname "$program")/simmerak-drive"
[ -x "$drive" ] || { echo "consent-sdks.sh: no simmerak-drive beside $program"; exit 1; }
. "$(dirname "$0")/lib/start.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
chmod 700 "$data"
calls="$data/sdk-calls.jsonl"

fail() {
  echo "consent-sdks.sh: $*"
  grep -v "^ok$" "$work/out" 2>/dev/null | grep -v "^Canvas\|^Kitchen\|^CityUI\|^Core UI" | tail -20
  grep -a "ERROR\|runtime error" "$work/err" 2>/dev/null | head -20
  exit 1
}

cat >"$work/pings.json" <<'JSON'
{"ConfigServiceConfigNode":{"automaticAnalyticsPingDelaySeconds":60}}
JSON
# choose BUTTON: the consent choices opened from the settings' support window, answered so.
choose() {
  cat <<STANZA
tap Settings
until UISettingsPanel/Frame/Body/Buttons/Support
wait 1
tap UISettingsPanel/Frame/Body/Buttons/Support
until UISupportPanel/Frame/Body/Consents
wait 1
tap UISupportPanel/Frame/Body/Consents
until $1 10
tap $1
gone $1
wait 1
key Escape
gone UISupportPanel/Frame/Body/Consents
wait 1
STANZA
}

# Each choice is followed by three minutes of pings; the record's length before each marks
# where its part of the record begins.
"$drive" --data-dir "$data" --size 1280x720 --seed 5 --patch "$work/pings.json" \
  >"$work/out" 2>"$work/err" <<SCRIPT || fail "the run failed"
$(first_level)
$(map_lesson)
$(close_select)
wait 180
$(choose ConsentDecline)
wait 180
$(choose ConsentAccept)
wait 180
quit
SCRIPT
[ "$(grep -c '^error' "$work/out")" -eq 0 ] || fail "a command failed"

# The switch calls, in order, one a line: "bridge call argument".
switches() {
  grep -o '"bridge":"[a-zA-Z]*","call":"\(setConsent\|setAutoLogAppEventsEnabled\|setCrashlyticsCollectionEnabled\|setAutomaticDataCollectionEnabled\)","arguments":\[[a-z]*\]' "$calls" |
    sed 's/"bridge":"\([a-zA-Z]*\)","call":"\([a-zA-Z]*\)","arguments":\[\([a-z]*\)\]/\1 \2 \3/'
}
switches >"$work/switches" || true
# last_of BRIDGE CALL: the argument of its last switch call.
for pair in "analytics setConsent" "social setAutoLogAppEventsEnabled" \
  "crashReports setCrashlyticsCollectionEnabled" "inAppMessages setAutomaticDataCollectionEnabled"; do
  # Its switches over the run, squeezed: on at the start, off on the decline, on again.
  seen=$({ grep "^$pair " "$work/switches" || true; } | cut -d' ' -f3 | uniq | tr '\n' ' ')
  [ "$seen" = "true false true " ] || fail "$pair went: $seen(not on, off, on)"
done

# The pings: collected before the decline and after the new accept, none in between.
pings=$({ grep -n '"analytics_ping"' "$calls" || true; } | sed 's/:.*"collected":\([a-z]*\).*/ \1/')
decline=$(grep -n '"setConsent","arguments":\[false\]' "$calls" | head -1 | cut -d: -f1)
accept=$(grep -n '"setConsent","arguments":\[true\]' "$calls" | tail -1 | cut -d: -f1)
[ -n "$decline" ] && [ -n "$accept" ] || fail "no decline and accept in the analytics record"
before=0 between=0 after=0
while read -r line collected; do
  if [ "$line" -lt "$decline" ]; then
    [ "$collected" = true ] && before=$((before + 1))
  elif [ "$line" -lt "$accept" ]; then
    [ "$collected" = true ] && between=$((between + 1))
  else
    [ "$collected" = true ] && after=$((after + 1))
  fi
done <<<"$pings"
[ "$before" -ge 2 ] || fail "only $before pings were collected before the decline"
[ "$between" -eq 0 ] || fail "$between pings were collected after the decline"
[ "$after" -ge 2 ] || fail "only $after pings were collected after the new accept"
echo "consent-sdks.sh: the decline in the settings switched analytics, social, crash reports and"
echo "in-app messages off and stopped the pings; the new accept switched all four back on"
