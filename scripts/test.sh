#!/usr/bin/env bash
# Builds and runs every test: the plain build, then the sanitizer build, then a short run
# of each fuzz target over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

if [[ -f tests/fuzz/CMakeLists.txt ]]; then
  bash scripts/fuzz.sh --brief
fi

# The instruction count of one frame and tick against the figure recorded in bench/.
if command -v valgrind >/dev/null; then
  FRAME_COST_BUILD=build/default bash scripts/frame_cost.sh --check
fi
