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

echo "== Windows executable and its tests under Wine"
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-win
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all
[[ -d "$WINEPREFIX" ]] || xvfb-run -a wineboot -i
xvfb-run -a wine build-win/bin/shell_tests_windows.exe
wineserver -k || true

if [[ -d tests/browser ]]; then
  echo "== browser tests"
  node --test --test-concurrency=1 tests/browser/
fi
