#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows programs and starts the stand-in game
# with the assistant beside it under Wine. On a desktop it uses the desktop's display;
# without one it starts a virtual display and says how to look at it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
out="${VANTRIK_BUILD:-$root/build}/win"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$out" -j "$(nproc)" >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log"; exit 1; }

game="$out/standin/StandinGame.exe"
assistant="$out/ui/Vantrik.exe"

if [ -n "${DISPLAY:-}" ] && [ -z "${VANTRIK_DISPLAY:-}" ]; then
  export VANTRIK_DISPLAY="$DISPLAY"
fi
source scripts/wine-env.sh
vantrik_wine_ready
echo "display $DISPLAY (screenshot: DISPLAY=$DISPLAY import -window root shot.png)"

started=0
if [ -f "$game" ]; then
  (cd "$(dirname "$game")" && exec wine "$game") </dev/null >"$out/standin.log" 2>&1 &
  started=1; echo "stand-in game started"
fi
if [ -f "$assistant" ]; then
  sleep 1
  (cd "$(dirname "$assistant")" && exec wine "$assistant") </dev/null >"$out/assistant.log" 2>&1 &
  started=1; echo "assistant started"
else
  echo "The assistant program is not built yet; the parts that exist were built and tested by scripts/test.sh."
fi
[ "$started" = 1 ] && echo "stop everything with: WINEPREFIX=$WINEPREFIX wineserver -k"
exit 0
