#!/usr/bin/env bash
# Sets up, builds and starts sylvanto on the sample data; arguments go to sylvanto.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
exec build/bin/sylvanto "$@"
