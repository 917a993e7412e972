#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test (Qt
# offscreen).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
