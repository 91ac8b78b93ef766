# shellcheck shell=bash
# Sourced by the scripts that run Node.js. Debian 12's own nodejs (18) is too old for the tests and the page
# build, so where the machine has no node in package.json's "engines" range, scripts/install-deps.sh installs
# one from scripts/node-runtime's lock file; this puts that copy first on PATH.
sonavela_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The package's own bin folder: not every npm links node_modules/.bin/node for it (Debian's npm 9 does not).
for node_runtime_bin in "$sonavela_root"/scripts/node-runtime/node_modules/node-linux-*/bin; do
  if [[ -x $node_runtime_bin/node && :$PATH: != *":$node_runtime_bin:"* ]]; then export PATH="$node_runtime_bin:$PATH"; fi
done
node_min_version=$(sed -n 's/^ *"node": *">=\([0-9.]*\)".*/\1/p' "$sonavela_root/package.json")

# True when the node on PATH is at least node_min_version.
node_recent_enough() {
  local have
  have=$(node --version 2>/dev/null) || return 1
  have=${have#v}
  [[ $(printf '%s\n' "$node_min_version" "$have" | sort -V | head -n 1) == "$node_min_version" ]]
}
