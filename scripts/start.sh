#!/usr/bin/env bash
# Installs the packages, builds Zorva (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZORVA_TESTS=OFF -DZORVA_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target zorva
exec build/release/zorva
