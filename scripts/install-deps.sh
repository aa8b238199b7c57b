#!/usr/bin/env bash
# Installs the Debian packages the project builds with, if any is missing. Mesa's EGL
# and its software driver let the window run offscreen on a machine with no GPU.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config nlohmann-json3-dev libsqlite3-dev
          libglm-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev python3
          libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages; run as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
