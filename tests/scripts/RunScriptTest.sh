#!/usr/bin/env bash
# Runs scripts/run.sh as a person would on a machine with no display, on a display number and a
# Wine prefix of its own (so that its stop touches no other test), and checks what it leaves
# behind: after --seconds and after Ctrl+C neither the virtual display it started nor the Wine
# server is left; a display that was running before it began is still running after it.
# Arguments: the project's root and the Windows build folder, which run.sh builds into.
set -euo pipefail
root="$1"
build="$2"
if [ "$(basename "$build")" != win ]; then
  echo "run.sh builds into <folder>/win; this build is $build"
  exit 77
fi
work="$(mktemp -d)"
prefix="$work/prefix"
own_xvfb=""
cleanup() {
  WINEPREFIX="$prefix" wineserver -k </dev/null >/dev/null 2>&1 || true
  [ -z "$own_xvfb" ] || kill "$own_xvfb" 2>/dev/null || true
  # A run that failed to stop its display must not leave it to the next test.
  for p in $(xvfb_processes); do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The first display number from 150 on with neither a server nor the files of one.
n=150
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
display=":$n"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

display_answers() { xdpyinfo -display "$display" >/dev/null 2>&1; }

# Processes still running (not waiting to be reaped) whose command line is "Xvfb <display> ...".
xvfb_processes() {
  local f p stat args
  for f in $(grep -lx Xvfb /proc/[0-9]*/comm 2>/dev/null); do
    p="${f#/proc/}"; p="${p%/comm}"
    read -r stat 2>/dev/null <"/proc/$p/stat" || continue
    stat="${stat#*) }"
    [ "${stat%% *}" != Z ] || continue
    mapfile -d '' -t args 2>/dev/null <"/proc/$p/cmdline" || continue
    [ "${args[1]:-}" = "$display" ] && echo "$p"
  done
  return 0
}

# Processes of Wine on this test's prefix, the server and every program it served (the display,
# started with the same variables, is not one of them).
wine_processes() {
  local f p comm
  for f in $(grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null); do
    p="${f#/proc/}"; p="${p%/environ}"
    read -r comm 2>/dev/null <"/proc/$p/comm" || continue
    [ "$comm" = Xvfb ] || echo "$p"
  done
  return 0
}

# Waits a few seconds for a command to print nothing: processes that were told to end go soon.
none_left() {
  for _ in $(seq 50); do
    [ -z "$("$@")" ] && return 0
    sleep 0.1
  done
  return 1
}

# run.sh with this test's display and prefix and no display of the caller's; its output in $1.
start_run() {
  local out="$1"; shift
  env -u DISPLAY VANTRIK_DISPLAY="$display" VANTRIK_WINEPREFIX="$prefix" VANTRIK_BUILD="$(dirname "$build")" \
    bash "$root/scripts/run.sh" --shots "$work/shots" "$@" </dev/null >"$out" 2>&1 &
  run_pid=$!
}

wait_for_line() { # file, text: waits until the run has written the line, or has ended
  for _ in $(seq 1800); do
    grep -qF "$2" "$1" && return 0
    kill -0 "$run_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits for the run to end; the wait is cut off by the test's timeout if it never does.
finish_run() { # name
  local rc=0
  wait "$run_pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: run.sh ended with code $rc"
}

expect_nothing_left() { # name, output
  grep -q "stop with Ctrl+C" "$2" || fail "$1: the run did not get as far as running the programs"
  none_left xvfb_processes || fail "$1: Xvfb still runs on $display: $(xvfb_processes)"
  display_answers && fail "$1: a display still answers on $display"
  none_left wine_processes || fail "$1: Wine processes of the run are left: $(wine_processes)"
}

# Job control puts the run in a process group of its own, where Ctrl+C (SIGINT) reaches it as
# it does at a terminal; a background command of a script without it would ignore SIGINT.
set -m

# 1. Stopped by --seconds.
start_run "$work/seconds.out" --seconds 1
finish_run "--seconds"
expect_nothing_left "--seconds" "$work/seconds.out"

# 2. Stopped by Ctrl+C while it runs.
start_run "$work/interrupt.out"
if wait_for_line "$work/interrupt.out" "stop with Ctrl+C"; then
  display_answers || fail "Ctrl+C: no display answered on $display while the run went on"
  # As a terminal does: to every process of the run's group.
  kill -INT -- "-$run_pid"
else
  fail "Ctrl+C: the run did not start its programs"
fi
finish_run "Ctrl+C"
expect_nothing_left "Ctrl+C" "$work/interrupt.out"

# 3. A display that was already there stays.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
own_xvfb=$!
for _ in $(seq 50); do display_answers && break; sleep 0.1; done
display_answers || fail "the test's own display did not start"
start_run "$work/existing.out" --seconds 1
finish_run "display already there"
display_answers || fail "display already there: run.sh stopped a display it did not start"
kill -0 "$own_xvfb" 2>/dev/null || fail "display already there: its Xvfb has gone"
none_left wine_processes || fail "display already there: Wine processes of the run are left"

if [ "$failures" -gt 0 ]; then
  for f in "$work"/*.out; do echo "== $f"; cat "$f"; done
  exit 1
fi
echo "run.sh left nothing behind that it started, and kept the display it found"
