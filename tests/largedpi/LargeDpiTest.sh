#!/usr/bin/env bash
# Runs Vantrik.exe with Wine's screen scale really set (LogPixels 144, 168 and 192, the
# settings behind 150 %, 175 % and 200 %) and checks its window from outside with
# large_dpi_check. The frame, title bar and menu bar are drawn at the real scale, which no
# stand-in DPI reader changes. Everything runs in a Wine prefix and on a display of this test's
# own, made in a temporary folder and removed after, so that no other test ever sees that scale,
# these windows or their focus.
# Arguments: the project's root, the checker, the program and its support library.
set -euo pipefail
root="$1"
checker="$2"
program="$3"
support="$4"
for tool in wine wineserver Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "no $tool here: skipped"; exit 77; }
done

work="$(mktemp -d)"
xvfb=""
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: the first number from 170 on that no server holds. A server that another
# test starts on the same number at the same moment keeps the lock, and this one moves on.
n=170
while :; do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        break 2
      fi
      sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
  fi
  n=$((n + 1))
  [ "$n" -lt 230 ] || { echo "no free display number: skipped"; exit 77; }
done

export VANTRIK_WINEPREFIX="$work/prefix" VANTRIK_DISPLAY=":$n"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
vantrik_wine_ready || { echo "Wine did not start in $work/prefix: skipped"; exit 77; }

# The program in a folder of its own, as a person keeps it.
mkdir -p "$work/app"
cp "$program" "$work/app/Vantrik.exe"
cp "$support" "$work/app/VantrikSupport.dll"

# A new LogPixels value reaches the next process that starts; the server need not restart.
failures=0
for dpi in 144 168 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  rc=0
  wine "$checker" --dpi="$dpi" --program="Z:$work/app/Vantrik.exe" </dev/null >"$work/check-$dpi.out" 2>&1 || rc=$?
  echo "== LogPixels $dpi"
  cat "$work/check-$dpi.out"
  [ "$rc" -eq 0 ] || failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || { echo "FAILED at $failures of the scales"; exit 1; }
