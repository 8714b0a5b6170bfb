#!/usr/bin/env bash
# Makes the README's pictures under docs/ from a real run under Xvfb and Wine: the assistant
# beside the stand-in game with a hint shown, with AutoPlay running, collapsed, and its options
# dialog. Needs the Windows build (VANTRIK_BUILD, default build/, holding win/).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${VANTRIK_BUILD:-$root/build}/win"
cmake --build "$out" --target StandinGame Vantrik Presser -j3 >/dev/null
source "$root/scripts/wine-env.sh"
vantrik_wine_ready

run="$(mktemp -d /tmp/docshots.XXXXXX)"
presser="$out/tools/demo/Presser.exe"
caption="Sparvolen 3 Kelto 1.9 - Tavi version"
press() { wine "$presser" "$caption" "$@" </dev/null >/dev/null 2>&1; }
# Both windows: the assistant at the top-left corner, the game to its right.
shot() { import -window root -crop 1110x720+0+0 +repage "$root/docs/$1"; echo "wrote docs/$1"; }
finish() { wineserver -k </dev/null >/dev/null 2>&1 || true; rm -rf "$run"; }
trap finish EXIT

(cd "$run" && exec wine "$out/standin/StandinGame.exe" --pos 240,0 --screens board --seconds 600 \
   --log "$run/events.jsonl") </dev/null >/dev/null 2>&1 &
(cd "$out/ui" && exec wine "$out/ui/Vantrik.exe") </dev/null >/dev/null 2>&1 &
press wait
# The board is the stand-in's first screen here.
for _ in $(seq 60); do grep -qE '"screen": ?"board"' "$run/events.jsonl" 2>/dev/null && break; sleep 1; done
sleep 2
press press 1004   # Show Hint
sleep 1
# The hint markers blink: of a second and a half of frames, keep the one whose board display
# shows the most of the gem marker's dark outline.
for i in $(seq 10); do import -window root -crop 1110x720+0+0 +repage "$run/hint-$i.png"; sleep 0.15; done
/usr/bin/python3 - "$run" "$root/docs/at-work-hint.png" <<'PY'
import shutil, sys
from PIL import Image
run, target = sys.argv[1], sys.argv[2]
frames = [f"{run}/hint-{i}.png" for i in range(1, 11)]
def outline(frame):
    return list(Image.open(frame).convert("RGB").crop((8, 48, 228, 232)).getdata()).count((70, 0, 6))
shutil.copy(max(frames, key=outline), target)
print("wrote docs/at-work-hint.png")
PY
press press 1003   # AutoPlay
sleep 10
shot at-work-autoplay.png
press press 1003   # stop AutoPlay
sleep 1
press press 1006   # Collapse
sleep 1
shot at-work-collapsed.png
press press 1006   # Expand
sleep 1
press menu 32771   # Options
wine "$presser" "Program options" wait </dev/null >/dev/null 2>&1
sleep 1
shot at-work-options.png
