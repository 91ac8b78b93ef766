#!/usr/bin/env bash
# Installs what building and testing Sonavela needs on Debian 12, skipping what is already there.
set -euo pipefail

apt_packages=(
  build-essential cmake ninja-build pkg-config
  libboost-dev libcurl4-openssl-dev libssl-dev libgtest-dev libgmock-dev
  chromium ffmpeg espeak-ng sox
  g++-mingw-w64-x86-64-posix googletest wine wine64 xvfb xauth
)

missing=()
for pkg in "${apt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# Node.js may come from elsewhere than Debian's packages; any node with npm will do.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$(dirname "$0")/.."
if [[ ! -d node_modules ]] || [[ package-lock.json -nt node_modules/.package-lock.json ]]; then
  npm ci --no-audit --no-fund
fi
