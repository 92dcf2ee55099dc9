#!/usr/bin/env bash
# The main job: builds everything and runs the host on the shipped panel.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

if [[ -x build/default/bin/flightsim ]]; then
  exec build/default/bin/flightsim "$@"
fi
echo "run: module built at build/default/bin/libflightdeck.so (the host is not built yet)"
