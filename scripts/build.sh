#!/usr/bin/env bash
# Configures and builds everything into build/ (the programs into build/bin/).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_WERROR=ON
cmake --build build --parallel
