#!/usr/bin/env bash
# Installs, quietly and only when missing, what the builds and tests need on Debian.
set -euo pipefail
packages=(cmake g++ make googletest python3 python3-pil fonts-liberation
          g++-mingw-w64-x86-64-posix wine64 xvfb xauth xdotool x11-utils imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
