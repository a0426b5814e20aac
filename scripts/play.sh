#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when there is a display,
# else headless. Extra arguments go to the game (see `brindlemoor --help`). With no display
# and no arguments the autopilot plays the first three locations and tells how they went, on
# a save of its own that is thrown away afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target brindlemoor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ $# -eq 0 ]; then
    data="$(mktemp -d "${TMPDIR:-/tmp}/brindlemoor-play.XXXXXX")"
    trap 'rm -rf "$data"' EXIT
    echo "play.sh: no display here, so the autopilot plays the first three locations headless" >&2
    echo "play.sh: on a fresh save in $data, removed afterwards (your own save is not touched)" >&2
    status=0
    ./build/release/brindlemoor --headless --autoplay --locations 3 --narrate --data-dir "$data" || status=$?
    exit "$status"
  fi
  echo "play.sh: no display here; the game runs headless" >&2
fi
exec ./build/release/brindlemoor "$@"
