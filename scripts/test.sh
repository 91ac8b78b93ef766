#!/usr/bin/env bash
# Installs what is missing, builds Sonavela with sanitizers and runs every test against that build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/node-env.sh
# Test files are named one by one: node 20 takes a folder but no glob there, node 22 and later the other way round.
shopt -s globstar

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONAVELA_SANITIZE=ON
cmake --build build-test
export SONAVELA_BIN="$PWD/build-test/bin/sonavela"

echo "== shell unit tests"
ctest --test-dir build-test --output-on-failure -j2

echo "== page unit tests"
node --test page/**/*.test.js

echo "== shell end-to-end tests"
node --test --test-concurrency=1 tests/shell/*.test.js

echo "== Windows executable and its tests under Wine"
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-win
# A crash must end the run with a failure, never wait in Wine's debugger.
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d"
if [[ ! -d "$WINEPREFIX" ]]; then
  timeout 300 xvfb-run -a wineboot -i
  timeout 120 wineserver -w || true  # let the new prefix finish starting its services
fi
windows_tests_pass() {
  timeout 900 xvfb-run -a wine build-win/bin/shell_tests_windows.exe > build-win/windows-tests.log 2>&1 || true
  cat build-win/windows-tests.log
  grep -q '^\[  PASSED  \]' build-win/windows-tests.log && ! grep -q '^\[  FAILED  \]' build-win/windows-tests.log
}
# Wine itself has been seen to fault once in a freshly made prefix; a second run tells that apart from a real failure.
if ! windows_tests_pass; then
  echo "Windows tests: retrying once under Wine" >&2
  windows_tests_pass || { echo "Windows tests did not all pass" >&2; exit 1; }
fi
wineserver -k || true

echo "== browser tests"
node --test --test-concurrency=1 tests/browser/*.test.js
