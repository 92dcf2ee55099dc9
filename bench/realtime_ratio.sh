#!/usr/bin/env bash
# How many times faster than real time the host flies a panel headless: the simulated
# seconds of `flightsim fly PANEL SECONDS` over the wall-clock seconds the run took, with the
# build's sounds loaded. The machine may be shared, so the run is repeated and the best run
# (the least disturbed one) is the figure; the median is printed beside it.
#   bench/realtime_ratio.sh [PANEL [SECONDS [RUNS]]]
# PANEL defaults to the stand-in of the whole flight deck that bench/stand_in_panel.sh makes
# (134 placements, every window open), SECONDS to 3600, RUNS to 5. REALTIME_BUILD=<dir> uses an existing build folder in place of the default
# preset's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

panel=${1:-}
seconds=${2:-3600}
runs=${3:-5}
if ! [[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 && $runs =~ ^[0-9]+$ && $runs -gt 0 ]]; then
  echo "usage: $0 [PANEL [SECONDS [RUNS]]]  (SECONDS and RUNS whole numbers above 0)" >&2
  exit 2
fi

build=${REALTIME_BUILD:-}
if [[ -z $build ]]; then
  (cd "$root" && cmake --preset default >/dev/null)
  build=$root/build/default
fi
cmake --build "$build" --target flightsim sounds >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -z $panel ]]; then
  panel=$work/stand_in_panel.cfg
  bash "$root/bench/stand_in_panel.sh" "$panel"
  panel_name="the 134-placement stand-in"
else
  panel=$(realpath "$panel")
  panel_name=$panel
fi
ratios=()
for ((run = 1; run <= runs; ++run)); do
  start=$(date +%s%N)
  if ! "$build/bin/flightsim" fly "$panel" "$seconds" --run-dir "$work/run" --trace "$work/trace.jsonl" \
    >"$work/stdout" 2>"$work/stderr"; then
    echo "realtime_ratio: the run failed:" >&2
    cat "$work/stderr" >&2
    exit 2
  fi
  end=$(date +%s%N)
  ratio=$(awk -v s="$seconds" -v ns=$((end - start)) 'BEGIN { printf "%.0f", s / (ns / 1e9) }')
  echo "realtime_ratio: run $run: $seconds simulated seconds in $(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }') s, $ratio times real time"
  ratios+=("$ratio")
done
sorted=$(printf '%s\n' "${ratios[@]}" | sort -n)
best=$(tail -1 <<<"$sorted")
median=$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")
echo "realtime_ratio: $panel_name: best $best, median $median times real time ($runs runs)"
