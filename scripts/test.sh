#!/usr/bin/env bash
# Installs what is missing, builds Sonavela with sanitizers and runs every test against that build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONAVELA_SANITIZE=ON
cmake --build build-test
export SONAVELA_BIN="$PWD/build-test/bin/sonavela"

echo "== shell unit tests"
ctest --test-dir build-test --output-on-failure -j2

echo "== page unit tests"
node --test page/

echo "== shell end-to-end tests"
node --test --test-concurrency=1 tests/shell/

if [[ -d tests/browser ]]; then
  echo "== browser tests"
  node --test --test-concurrency=1 tests/browser/
fi
