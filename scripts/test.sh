#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the debug build and the
# sanitizer build (address and undefined behaviour), then a short smoke of every fuzz target
# over its seeds (see scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
for preset in dev asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "== fuzz smoke =="
./scripts/fuzz.sh --smoke 5
