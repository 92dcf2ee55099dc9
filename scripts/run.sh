#!/usr/bin/env bash
# The main job: builds everything and flies the demo flight on the shipped turbofan panel
# (pictures, contact sheet, cockpit audio and trace in out/demo/); with arguments it runs
# the host with them instead (see docs/scenarios.md).
set -euo pipefail
project="$(cd "$(dirname "$0")/.." && pwd)"

# The build runs in the project folder; the host runs where the script was started, so that
# relative paths among the arguments mean what they mean to the caller.
(
  cd "$project"
  bash scripts/setup.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)"
)

if [[ -x "$project/build/default/bin/flightsim" ]]; then
  exec "$project/build/default/bin/flightsim" "$@"
fi
echo "run: module built at $project/build/default/bin/libflightdeck.so (the host is not built yet)"
