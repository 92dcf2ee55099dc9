#!/usr/bin/env bash
# The main job: builds everything and flies the demo flight on the shipped turbofan panel
# (pictures, contact sheet, cockpit audio and trace in out/demo/); with arguments it runs
# the host with them instead (see docs/scenarios.md).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

if [[ -x build/default/bin/flightsim ]]; then
  exec build/default/bin/flightsim "$@"
fi
echo "run: module built at build/default/bin/libflightdeck.so (the host is not built yet)"
