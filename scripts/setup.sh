#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core
  espeak-ng sox alsa-utils
  clang-14 libclang-rt-14-dev
  valgrind binutils
  libcivetweb-dev chromium
)
# Node.js for the live cockpit's socket and browser tests: the machine's own when it has one.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}"
  sudo_prefix=()
  if [[ $(id -u) -ne 0 ]]; then sudo_prefix=(sudo); fi
  "${sudo_prefix[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# playwright-core drives the system's Chromium in the live cockpit's browser test; it is
# installed into the test folder from its lock file and downloads no browser of its own.
live_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/live"
# The lock file is kept beside what it installed, so a changed lock installs again.
if ! cmp -s "$live_tests/package-lock.json" "$live_tests/node_modules/.installed-from-lock" 2>/dev/null; then
  echo "setup: installing playwright-core into tests/live"
  (cd "$live_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.installed-from-lock)
fi
