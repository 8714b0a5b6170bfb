#!/usr/bin/env bash
# Makes docs/skin.png: runs SkinShot under Xvfb and Wine (the display and prefix of
# scripts/wine-env.sh), takes a screenshot of the whole screen and crops it to the dialog.
# Needs the Windows build (VANTRIK_BUILD, default build/, holding win/).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VANTRIK_BUILD:-$root/build}/win"
cmake --build "$build" --target SkinShot -j3 >/dev/null
source "$root/scripts/wine-env.sh"
vantrik_wine_ready

ready="$(mktemp -u /tmp/skinshot-ready.XXXXXX)"
log="$(mktemp /tmp/skinshot-log.XXXXXX)"
wine "$build/tools/skinshot/SkinShot.exe" "Z:$ready" </dev/null >"$log" 2>&1 &
shot=$!
for _ in $(seq 300); do
  [ -s "$ready" ] && break
  kill -0 "$shot" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$ready" ]; then
  echo "SkinShot did not show its dialog" >&2
  cat "$log" >&2
  exit 1
fi
read -r x y w h <"$ready"
mkdir -p "$root/docs"
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$root/docs/skin.png"
rm -f "$ready"
wait "$shot" || true
rm -f "$log"
echo "wrote docs/skin.png (${w} x ${h})"
