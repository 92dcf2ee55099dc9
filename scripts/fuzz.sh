#!/usr/bin/env bash
# Builds the fuzz targets and runs each over its seeds and regression inputs.
#   scripts/fuzz.sh --brief             replay regressions, then a few seconds per target (CI)
#   scripts/fuzz.sh [seconds]           run each target for the given time (default 600)
#   scripts/fuzz.sh [seconds] name...   only the named targets
# A target is tests/fuzz/<name>_fuzz.cpp. Its seeds are tests/fuzz/corpus/<name>/ and the
# folders listed in tests/fuzz/<name>.seeds (one a line, from the source root); inputs that
# once failed it and were fixed are in tests/fuzz/regressions/<name>/. Everything a run
# makes (new inputs, crash inputs, logs) goes to build/fuzz/runs/<name>/, never into the
# source tree. Up to FUZZ_JOBS targets (default: one per processor) run at once.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
root=$PWD

seconds=600
if [[ ${1:-} == --brief ]]; then
  seconds=${FUZZ_BRIEF_SECONDS:-15}
  shift
elif [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
jobs=${FUZZ_JOBS:-$(nproc)}

known=()
for source in tests/fuzz/*_fuzz.cpp; do known+=("$(basename "$source" _fuzz.cpp)"); done
names=("$@")
((${#names[@]} > 0)) || names=("${known[@]}")
for name in "${names[@]}"; do
  if [[ " ${known[*]} " != *" $name "* ]]; then
    echo "fuzz: unknown target '$name'; the targets are: ${known[*]:-none}" >&2
    exit 2
  fi
done
((${#names[@]} > 0)) || exit 0

cmake --preset fuzz >/dev/null

status=0
built=()
for name in "${names[@]}"; do
  runs=build/fuzz/runs/$name
  mkdir -p "$runs"
  if cmake --build --preset fuzz -j "$jobs" --target "fuzz_$name" >"$runs/build.log" 2>&1; then
    built+=("$name")
  else
    cat "$runs/build.log"
    echo "fuzz: $name: build failed (above, and in $runs/build.log)"
    status=1
  fi
done

# Seed folders of a target: its corpus folder when there is one, and those its .seeds lists.
seed_folders() {
  local name=$1 listed
  [[ -d tests/fuzz/corpus/$name ]] && echo "$root/tests/fuzz/corpus/$name"
  [[ -f tests/fuzz/$name.seeds ]] || return 0
  while read -r listed; do
    [[ -z $listed || $listed == \#* ]] && continue
    if [[ ! -d $listed ]]; then
      echo "fuzz: $name: tests/fuzz/$name.seeds lists $listed, which is not a folder" >&2
      return 1
    fi
    echo "$root/$listed"
  done <"tests/fuzz/$name.seeds"
}

run_target() {
  local name=$1
  local runs=$root/build/fuzz/runs/$name target=$root/build/fuzz/bin/fuzz_$name
  local regressions=$root/tests/fuzz/regressions/$name listing seeds=()
  listing=$(seed_folders "$name") || return 1
  [[ -z $listing ]] || mapfile -t seeds <<<"$listing"
  mkdir -p "$runs/corpus"
  cd "$runs"
  local replay=("$regressions"/*)
  if ((${#replay[@]} > 0)); then
    if ! "$target" "${replay[@]}" >replay.log 2>&1; then
      echo "fuzz: $name: a regression input fails again, see $runs/replay.log"
      return 1
    fi
    echo "fuzz: $name: ${#replay[@]} regression inputs pass"
  fi
  # New inputs go to the first folder only; the seed folders are read, never written.
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      corpus "${seeds[@]}" >fuzz.log 2>&1; then
    echo "fuzz: $name: FAILED after up to ${seconds}s, see $runs/fuzz.log (crash input in $runs)"
    return 1
  fi
  echo "fuzz: $name: ${seconds}s without a failure"
}

running=0
for name in "${built[@]}"; do
  if ((running >= jobs)); then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
