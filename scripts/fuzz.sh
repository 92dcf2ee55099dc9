#!/usr/bin/env bash
# Builds the fuzz targets and runs each over its corpus and regression inputs.
#   scripts/fuzz.sh --brief      replay regressions, then a few seconds per target (CI)
#   scripts/fuzz.sh [seconds]    run each target for the given time (default 600)
#   scripts/fuzz.sh [seconds] name...   only the named targets
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

seconds=600
if [[ ${1:-} == --brief ]]; then
  seconds=${FUZZ_BRIEF_SECONDS:-15}
  shift
elif [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_all >/dev/null

bin=build/fuzz/bin
names=("$@")
if ((${#names[@]} == 0)); then
  for target in "$bin"/fuzz_*; do names+=("$(basename "$target" | sed 's/^fuzz_//')"); done
fi

status=0
for name in "${names[@]}"; do
  target="$bin/fuzz_$name"
  corpus=tests/fuzz/corpus/$name
  regressions=tests/fuzz/regressions/$name
  work=build/fuzz/corpus/$name
  mkdir -p "$work" "$corpus"
  if [[ -d $regressions ]] && compgen -G "$regressions/*" >/dev/null; then
    echo "fuzz: $name: replaying $(ls "$regressions" | wc -l) regression inputs"
    "$target" -runs=0 "$regressions"/* >"$work.replay.log" 2>&1 || { echo "fuzz: $name: regression failed, see $work.replay.log"; status=1; continue; }
  fi
  echo "fuzz: $name: ${seconds}s"
  if ! (cd "$work" && "$OLDPWD/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 . "$OLDPWD/$corpus" >"$OLDPWD/$work.log" 2>&1); then
    echo "fuzz: $name: FAILED, see $work.log (crash input in $work)"
    status=1
  fi
done
exit $status
