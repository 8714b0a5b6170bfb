#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows programs and starts the stand-in game with
# the assistant beside it under Wine.
#   bash scripts/run.sh [--autoplay] [--seconds N] [--shots DIR]
# --autoplay  presses the assistant's AutoPlay button once both windows show, as a person would
# --seconds   stops everything after N seconds (default: runs until Ctrl+C)
# --shots     where screenshots go on a virtual display (default build/run-shots)
# On a desktop it uses the desktop's display; without one it starts a virtual display (Xvfb)
# and writes a screenshot of it every 5 seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

autoplay=0; seconds=0; shots="${VANTRIK_BUILD:-$root/build}/run-shots"
while (($#)); do
  case "$1" in
    --autoplay) autoplay=1 ;;
    --seconds) seconds="$2"; shift ;;
    --shots) shots="$2"; shift ;;
    *) echo "usage: bash scripts/run.sh [--autoplay] [--seconds N] [--shots DIR]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh
out="${VANTRIK_BUILD:-$root/build}/win"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$out" --target StandinGame Vantrik Presser -j "$(nproc)" >"$out/build.log" 2>&1 \
  || { tail -n 40 "$out/build.log"; exit 1; }

game="$out/standin/StandinGame.exe"
assistant="$out/ui/Vantrik.exe"
presser="$out/tools/demo/Presser.exe"

virtual=1
if [ -n "${DISPLAY:-}" ] && [ -z "${VANTRIK_DISPLAY:-}" ]; then
  export VANTRIK_DISPLAY="$DISPLAY"
  virtual=0
fi
source scripts/wine-env.sh
# However the run ends (--seconds, Ctrl+C, an error), Wine goes, and so does the virtual display
# if this run started it; a display that was there before stays.
stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  vantrik_stop_xvfb
}
trap stop EXIT
trap 'exit 0' INT TERM
vantrik_wine_ready
run="$out/run"; mkdir -p "$run"

# The assistant's window opens at the screen's top-left corner; the game's goes to its right.
(cd "$run" && exec wine "$game" --pos 240,0 --log standin-events.jsonl) </dev/null >"$run/standin.log" 2>&1 &
(cd "$(dirname "$assistant")" && exec wine "$assistant") </dev/null >"$run/assistant.log" 2>&1 &
caption="Sparvolen 3 Kelto 1.9 - Tavi version"
wine "$presser" "$caption" wait </dev/null >/dev/null 2>&1 || { echo "the assistant did not start" >&2; exit 1; }
echo "display $DISPLAY: stand-in game and assistant running (game events: $run/standin-events.jsonl)"

if [ "$autoplay" = 1 ]; then
  # Give the assistant a few beats to find the game before AutoPlay is pressed.
  sleep 3
  wine "$presser" "$caption" press 1003 </dev/null >/dev/null 2>&1 && echo "AutoPlay pressed"
fi

if [ "$virtual" = 1 ]; then
  mkdir -p "$shots"
  echo "screenshots every 5 s in $shots"
fi
echo "stop with Ctrl+C"
start=$SECONDS
n=0
while :; do
  if [ "$virtual" = 1 ]; then
    n=$((n + 1))
    import -window root "$(printf '%s/shot-%04d.png' "$shots" "$n")" 2>/dev/null || true
  fi
  if [ "$seconds" -gt 0 ] && [ $((SECONDS - start)) -ge "$seconds" ]; then break; fi
  sleep 5
done
