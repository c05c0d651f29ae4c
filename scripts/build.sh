#!/usr/bin/env bash
# Installs what is missing, then configures and builds every program in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build "$@"
cmake --build build -j"${JOBS:-$(nproc)}"
