#!/usr/bin/env bash
# The live cockpit's delivery and cost on loopback: `flightsim serve` on the stand-in of the
# whole flight deck (bench/stand_in_panel.sh: 134 placements, every window open) with one and
# with four clients, each measured for SECONDS (default 10) after a warm-up. Prints pictures
# and bytes a second per client, the host's frames a second and the server's processor time.
#   bench/live_stream.sh [SECONDS [PANEL]]
# LIVE_BUILD=<dir> uses an existing build folder in place of the default preset's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${LIVE_BUILD:-}
if [[ -z $build ]]; then
  (cd "$root" && cmake --preset default >/dev/null)
  build=$root/build/default
fi
cmake --build "$build" --target flightsim artwork sounds >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
panel=${2:-}
if [[ -z $panel ]]; then
  panel=$work/stand_in_panel.cfg
  bash "$root/bench/stand_in_panel.sh" "$panel"
fi
for clients in 1 4; do
  node "$root/bench/live_stream.mjs" "$build/bin/flightsim" "$panel" "$clients" "$seconds"
done
