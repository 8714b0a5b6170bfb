#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# host (plain, ASan+UBSan, TSan) and the Windows cross build under Wine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
jobs="$(nproc)"
out="${VANTRIK_BUILD:-$root/build}"

configure() { # dir, extra cmake args...
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure "$out/host"
configure "$out/asan" -DVANTRIK_SANITIZE=address,undefined
configure "$out/tsan" -DVANTRIK_SANITIZE=thread
configure "$out/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake"

for b in host asan tsan win; do
  echo "== build $b"
  if ! cmake --build "$out/$b" -j "$jobs" >"$out/$b/build.log" 2>&1; then
    grep -E -A5 'error|Error' "$out/$b/build.log" | head -n 80
    exit 1
  fi
  grep -E 'warning:' "$out/$b/build.log" | sort -u | head -n 40 || true
done

status=0
for b in host asan tsan; do
  echo "== test $b"
  ctest --test-dir "$out/$b" -j "$jobs" --output-on-failure || status=1
done

echo "== test win (Wine)"
source scripts/wine-env.sh
vantrik_wine_ready
ctest --test-dir "$out/win" -j "$jobs" --output-on-failure || status=1
wineserver -k </dev/null >/dev/null 2>&1 || true
exit $status
