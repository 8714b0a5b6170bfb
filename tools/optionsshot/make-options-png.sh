#!/usr/bin/env bash
# Makes docs/options.png and docs/display.png: runs OptionsShot under Xvfb and Wine (the display
# and prefix of scripts/wine-env.sh), takes a screenshot of the whole screen and crops it to the
# window. Needs the Windows build (VANTRIK_BUILD, default build/, holding win/).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VANTRIK_BUILD:-$root/build}/win"
cmake --build "$build" --target OptionsShot -j3 >/dev/null
source "$root/scripts/wine-env.sh"
vantrik_wine_ready
mkdir -p "$root/docs"

for what in options display; do
  ready="$(mktemp -u /tmp/optionsshot-ready.XXXXXX)"
  log="$(mktemp /tmp/optionsshot-log.XXXXXX)"
  wine "$build/tools/optionsshot/OptionsShot.exe" "$what" "Z:$ready" </dev/null >"$log" 2>&1 &
  shot=$!
  for _ in $(seq 300); do
    [ -s "$ready" ] && break
    kill -0 "$shot" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$ready" ]; then
    echo "OptionsShot did not show its $what window" >&2
    cat "$log" >&2
    exit 1
  fi
  read -r x y w h <"$ready"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$root/docs/$what.png"
  rm -f "$ready"
  wait "$shot" || true
  rm -f "$log"
  echo "wrote docs/$what.png (${w} x ${h})"
done
