#!/usr/bin/env bash
# An installed game: `cmake --install` of PROGRAM's build into a prefix of our own, then the
# installed program started from another folder finds its content, opens its first scene and
# ends cleanly on a termination request. The desktop entry and the icon are where a desktop
# looks for them, and the promoted games' catalogue and creatives are in the content.
# tests/play/install.sh PROGRAM
set -euo pipefail
program=$(realpath "${1:?usage: install.sh PROGRAM}")
build=$(dirname "$(dirname "$program")")

work=$(mktemp -d)
game_pid=""
trap '[ -z "$game_pid" ] || kill -9 "$game_pid" 2>/dev/null || true
      rm -rf "$work"' EXIT

fail() {
  echo "install.sh: $*"
  [ -f "$work/err" ] && tail -20 "$work/err"
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
for file in bin/simmerak share/simmerak/content/Core/config.json share/applications/simmerak.desktop \
  share/icons/hicolor/scalable/apps/simmerak.svg; do
  [ -e "$prefix/$file" ] || fail "the install has no $file"
done
grep -q '^Exec=simmerak$' "$prefix/share/applications/simmerak.desktop" || fail "the desktop entry starts something else"
# The promotion stand-in inside the game serves the promoted games from the installed content:
# its catalogue, the banner and more-games pages, and every creative the catalogue names.
promo="$prefix/share/simmerak/content/promo"
for file in catalogue.json banner-container.html more-games.html; do
  [ -s "$promo/$file" ] || fail "the install has no promo/$file"
done
missing=$(python3 - "$promo" <<'PY'
import json, pathlib, sys
promo = pathlib.Path(sys.argv[1])
catalogue = json.loads((promo / "catalogue.json").read_text())
files = [asset["file"] for game in catalogue["games"] for asset in game["assets"]]
print(" ".join(name for name in files if not (promo / name).is_file()))
PY
) || fail "the installed promotion catalogue cannot be read"
[ -z "$missing" ] || fail "the install lacks the creatives $missing"

# Started from a folder with no content of its own, as a desktop would start it.
mkdir "$work/elsewhere"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
(cd "$work/elsewhere" && exec "$prefix/bin/simmerak" --data-dir "$work/data" --size 1280x720 --verbose \
  >"$work/out" 2>"$work/err") &
game_pid=$!
for _ in $(seq 600); do
  grep -q "scene scenes/" "$work/out" "$work/err" 2>/dev/null && break
  kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended early"
  sleep 0.1
done
grep -q "scene scenes/" "$work/out" "$work/err" || fail "the installed game opened no scene"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the installed game ended with status $status on a termination request"
grep -a "ERROR\|runtime error\|AddressSanitizer" "$work/err" && fail "the installed game logged errors"
echo "install.sh: the installed game found its content from another folder and closed cleanly"
