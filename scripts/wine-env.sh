# Sourced: makes a headless Wine session ready (one Xvfb, one persistent wineserver, a booted
# prefix with fonts and a managed X11 driver) and exports WINEPREFIX, DISPLAY and WINEDEBUG.
# Every Wine process here gets /dev/null or files as its standard handles, never a pipe.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
export WINEPREFIX="${VANTRIK_WINEPREFIX:-$HOME/.cache/vantrik-wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export DISPLAY="${VANTRIK_DISPLAY:-:87}"

# Starts Xvfb on $DISPLAY unless a display already answers there. The server is kept out of the
# caller's jobs, so it outlives the caller unless vantrik_stop_xvfb stops it; its process id stays
# in vantrik_xvfb_pid, which is empty when the display was already there.
vantrik_xvfb_pid="${vantrik_xvfb_pid:-}"
vantrik_start_xvfb() {
  local n="${DISPLAY#:}"
  xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && return 0
  # A server that died leaves its socket and lock behind; a new one will not start over them.
  rm -f "/tmp/.X11-unix/X$n" "/tmp/.X$n-lock"
  vantrik_xvfb_pid="$(Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 & echo $!)"
  for _ in $(seq 50); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# Stops the Xvfb that vantrik_start_xvfb started in this shell and waits until it has gone; a
# display that was already running is left alone.
vantrik_stop_xvfb() {
  local pid="$vantrik_xvfb_pid"
  vantrik_xvfb_pid=""
  [ -n "$pid" ] || return 0
  # The id of a server that ended by itself may since belong to another process.
  vantrik_process_runs "$pid" Xvfb || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do vantrik_process_runs "$pid" Xvfb || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "/tmp/.X11-unix/X${DISPLAY#:}" "/tmp/.X${DISPLAY#:}-lock"
}

# Whether process $1 runs the program named $2. One that has ended but waits to be reaped (the
# server is nobody's child here, and not every container's first process reaps) does not run.
vantrik_process_runs() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  [[ "$stat" == "$1 ($2) "* ]] || return 1
  stat="${stat#"$1 ($2) "}"
  [ "${stat%% *}" != Z ]
}

vantrik_start_wineserver() {
  mkdir -p "$WINEPREFIX"
  (wineserver -p </dev/null >/dev/null 2>&1 &)
  sleep 0.3
}

# Wine answers an unhandled exception by starting winedbg, which waits on a crash dialog that no
# one closes on a headless display: a crashing test would hang until its timeout. An empty
# debugger command cannot start, so the crashing process ends at once with the exception's code.
vantrik_crash_debugger_off() {
  awk '/^\[/ { s = ($0 ~ /^\[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\AeDebug\]/) }
       s && /^"Debugger"=""$/ { found = 1 } END { exit !found }' "$WINEPREFIX/system.reg" 2>/dev/null && return 0
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d "" /f \
    </dev/null >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 1 /f \
    </dev/null >/dev/null 2>&1
}

vantrik_wine_ready() {
  vantrik_start_xvfb
  local fresh=0
  [ -f "$WINEPREFIX/system.reg" ] || fresh=1
  vantrik_start_wineserver
  wineboot -i </dev/null >/dev/null 2>&1
  if [ "$fresh" = 1 ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -f /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f </dev/null >/dev/null 2>&1
    # The first session after a new prefix can leave a broken service behind: restart once.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    vantrik_start_wineserver
    wineboot </dev/null >/dev/null 2>&1
  fi
  vantrik_crash_debugger_off
}
