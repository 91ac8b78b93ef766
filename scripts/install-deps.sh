#!/usr/bin/env bash
# Installs what building and testing Sonavela needs on Debian 12, skipping what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/node-env.sh

apt_packages=(
  build-essential cmake ninja-build pkg-config
  libboost-dev libcurl4-openssl-dev libssl-dev libgtest-dev libgmock-dev
  chromium fonts-noto-color-emoji ffmpeg espeak-ng sox
  g++-mingw-w64-x86-64-posix googletest wine wine64 xvfb xauth
)

missing=()
for pkg in "${apt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# Any npm will do to fetch the packages; Debian's comes with its own (too old) Node.js.
command -v npm >/dev/null || missing+=(npm)

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci in a folder unless its node_modules already matches its lock file. npm checks every package
# against the lock file's integrity hash; no package's install script runs.
install_locked() {
  local dir=$1
  if [[ ! -d $dir/node_modules ]] || [[ $dir/package-lock.json -nt $dir/node_modules/.package-lock.json ]]; then
    npm ci --prefix "$dir" --ignore-scripts --no-audit --no-fund
  fi
}

# The machine's own node serves when it is recent enough; otherwise the pinned one in scripts/node-runtime
# (kept in step with its lock file once installed).
if [[ -d scripts/node-runtime/node_modules ]] || ! node_recent_enough; then
  # A failed download leaves node_modules behind without a node in it; that is tried again.
  compgen -G 'scripts/node-runtime/node_modules/node-linux-*/bin/node' >/dev/null || rm -rf scripts/node-runtime/node_modules
  install_locked scripts/node-runtime
  source scripts/node-env.sh
fi
if ! node_recent_enough; then
  # npm reports a failed optional package only in its log.
  echo "No Node.js $node_min_version or later: npm installed none into scripts/node-runtime (it has x86-64 and" \
    "arm64 Linux builds; ~/.npm/_logs tells whether the download failed)" >&2
  exit 1
fi

install_locked .
