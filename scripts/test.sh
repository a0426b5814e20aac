#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the debug build and the
# sanitizer build (address and undefined behaviour).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
for preset in dev asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
