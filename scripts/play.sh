#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when there is a display,
# else headless. Extra arguments go to the game (see `brindlemoor --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target brindlemoor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display here; the game runs headless" >&2
fi
exec ./build/release/brindlemoor "$@"
