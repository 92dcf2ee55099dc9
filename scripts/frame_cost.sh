#!/usr/bin/env bash
# Instructions of one host frame of the whole panel with its systems tick, counted by
# callgrind over bench/frame_count (N frames after the module's start, cruising), compared
# with the figure recorded in bench/frame_cost.txt.
#   scripts/frame_cost.sh            print the count; warn when it is more than twice the record
#                                    (with more gauges in Linkage than recorded, twice the record
#                                    times the ratio of the gauge counts)
#   scripts/frame_cost.sh --check    the same, and fail (exit 1) when it is
#   scripts/frame_cost.sh --record   write the count into bench/frame_cost.txt
#   scripts/frame_cost.sh --profile  the count, then where it goes: instructions per frame by
#                                    source file and by function, each counted where it runs
#                                    (inline code under the header that holds it)
# FRAME_COST_BUILD=<dir> uses an existing build folder in place of the default preset's;
# FRAME_COST_FRAMES=<n> sets N (default 1000); FRAME_COST_OUT=<file> keeps the callgrind
# output there, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=print
case ${1:-} in
  --check) mode=check ;;
  --record) mode=record ;;
  --profile) mode=profile ;;
  "") ;;
  *) echo "usage: $0 [--check|--record|--profile]" >&2; exit 2 ;;
esac

if ! command -v valgrind >/dev/null; then
  echo "frame_cost: valgrind is not installed" >&2
  exit 2
fi

frames=${FRAME_COST_FRAMES:-1000}
build=${FRAME_COST_BUILD:-}
if [[ -z $build ]]; then
  cmake --preset default >/dev/null
  build=build/default
fi
cmake --build "$build" --target frame_count >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --collect-atstart=no --toggle-collect=run_frames \
  --callgrind-out-file="$work/callgrind.out" "$build/bin/frame_count" "$frames" >"$work/stdout" 2>"$work/stderr" || {
  echo "frame_cost: the run failed:" >&2
  cat "$work/stderr" >&2
  exit 2
}
total=$(awk '$1 == "summary:" { print $2; exit }' "$work/callgrind.out")
per_frame=$((total / frames))
gauges=$(sed -n 's/^gauges //p' "$work/stdout")
echo "frame_cost: $per_frame instructions per frame and tick ($frames frames, $(wc -w <<<"$gauges") gauges)"
[[ -n ${FRAME_COST_OUT:-} ]] && cp "$work/callgrind.out" "$FRAME_COST_OUT"

if [[ $mode == profile ]]; then
  # callgrind_annotate's rows: "cost (share)  file:function [object]"; the file ends at the
  # first colon, the object is left off.
  callgrind_annotate --auto=no --threshold=100 "$work/callgrind.out" |
    awk -v frames="$frames" -v root="$PWD/" '
      /^ *[0-9,]+ +\([ 0-9.]+%\)  / && !/PROGRAM TOTALS/ {
        cost = $1; gsub(",", "", cost)
        row = $0; sub(/^ *[0-9,]+ +\([ 0-9.]+%\)  /, "", row); sub(/ \[[^]]*\]$/, "", row)
        if (index(row, root) == 1) row = substr(row, length(root) + 1)
        file = row; sub(/:.*/, "", file)
        by_file[file] += cost; by_function[row] += cost
      }
      END {
        print "frame_cost: instructions per frame by source file"
        for (f in by_file) if (by_file[f] / frames >= 100) printf "%9d  %s\n", by_file[f] / frames, f | "sort -rn"
        close("sort -rn")
        print "frame_cost: instructions per frame by function (the first 30)"
        for (f in by_function) printf "%9d  %s\n", by_function[f] / frames, substr(f, 1, 150) | "sort -rn | head -30"
        close("sort -rn | head -30")
      }'
  exit 0
fi

record=bench/frame_cost.txt
if [[ $mode == record ]]; then
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
  build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  cat >"$record" <<RECORD
# Instructions per host frame of the whole panel (every gauge's services and element
# callbacks) with the systems tick that falls in it, counted by scripts/frame_cost.sh under
# callgrind: $frames frames after the module's start, cruising, every sound loaded, on the
# emulated back end. A count above twice this figure (scaled by the gauge count when Linkage
# grew) fails scripts/frame_cost.sh --check.
instructions_per_frame $per_frame
date $(date -u +%Y-%m-%d)
build $build_type, $("$compiler" --version | head -1)
linkage $gauges
RECORD
  echo "frame_cost: recorded in $record"
  exit 0
fi

recorded=$(awk '$1 == "instructions_per_frame" { print $2; exit }' "$record" 2>/dev/null || true)
if [[ -z $recorded ]]; then
  echo "frame_cost: no figure recorded in $record (run with --record)"
  [[ $mode == check ]] && exit 1
  exit 0
fi
recorded_linkage=$(sed -n 's/^linkage //p' "$record")
recorded_gauges=$(wc -w <<<"$recorded_linkage")
now_gauges=$(wc -w <<<"$gauges")
echo "frame_cost: recorded $recorded ($recorded_gauges gauges)"
# A panel that grew may cost more by its new gauges alone: the limit grows with the count.
limit=$((2 * recorded))
if [[ $gauges != "$recorded_linkage" ]]; then
  if ((recorded_gauges > 0 && now_gauges > recorded_gauges)); then
    limit=$((2 * recorded * now_gauges / recorded_gauges))
  fi
  echo "frame_cost: Linkage differs from the recorded one: limit $limit; record the new figure with --record"
fi
if ((per_frame > limit)); then
  cat >&2 <<WARNING
frame_cost: ************************************************************************
frame_cost: WARNING: $per_frame instructions per frame and tick is above the limit
frame_cost: $limit (twice the recorded $recorded for its $recorded_gauges gauges). Find what
frame_cost: made the frame or the tick that much heavier; if the cost is right, record
frame_cost: the new figure with --record.
frame_cost: ************************************************************************
WARNING
  [[ $mode == check ]] && exit 1
fi
exit 0
