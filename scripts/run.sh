#!/usr/bin/env bash
# Installs what is missing, builds Sonavela and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/node-env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONAVELA_TESTS=OFF
cmake --build build
exec build/bin/sonavela --run "$@"
