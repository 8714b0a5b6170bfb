#!/bin/bash
# Runs monitor_cpu.exe under Wine and reads the program's CPU time from /proc at the start and
# end of each phase (Wine's own figure for another process is coarse). Usage, from the worktree
# with the Wine session of scripts/wine-env.sh ready:
#   bash bench/autoplay/monitor_cpu.sh [build dir, default build/win] [seconds per phase]
set -u
build=${1:-build/win}
seconds=${2:-30}
out=$(mktemp)
ticks=$(getconf CLK_TCK)
wine "$build/bench/autoplay/monitor_cpu.exe" "$seconds" </dev/null >"$out" 2>&1 &

# The program's unix process: Vantrik.exe in this Wine prefix.
program_pid() {
  for p in $(pgrep -f 'Vantrik\.exe'); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then echo "$p"; return; fi
  done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

declare -A at
seen=0
while [ "$seen" -lt 4 ]; do
  marks=$(grep -c '^MARK' "$out")
  while [ "$seen" -lt "$marks" ]; do
    seen=$((seen + 1))
    name=$(grep '^MARK' "$out" | sed -n "${seen}p" | tr -d '\r' | awk '{print $2}')
    [ -n "${pid:-}" ] || pid=$(program_pid)
    at[$name]="$(cpu_ticks "$pid") $(date +%s.%N)"
  done
  grep -q 'did not start' "$out" && break
  sleep 0.05
done
wait
cat "$out"
for phase in nogame idle; do
  read -r c0 t0 <<<"${at[$phase-start]:-0 0}"
  read -r c1 t1 <<<"${at[$phase-end]:-0 0}"
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v p="$phase" \
    'BEGIN { if (t1 > t0) printf "%s (from /proc): %.2f %% of one core over %.1f s\n", p, 100 * (c1 - c0) / hz / (t1 - t0), t1 - t0 }'
done
rm -f "$out"
