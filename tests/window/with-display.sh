#!/usr/bin/env bash
# Runs a test program on a display: the one there is, else a virtual one of its own from Xvfb.
# With neither, the program runs as it is and its window tests skip themselves.
#
# The virtual server picks a free display number itself (-displayfd) and says which, so test
# programs started at the same moment (two of one run, or the runs of two checkouts) never race
# for one display, and none ends up on another's display, which would go when that one ends.
# It never resets (-noreset): a server resets when its last client leaves, and a test that
# opens its window during the reset, right after the one before closed its own, finds no
# display.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
said=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp -noreset 3>"$said" 2>/dev/null &
server=$!
for _ in $(seq 200); do
  [ -s "$said" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(tr -dc '0-9' <"$said")
rm -f "$said"
if [ -z "$number" ]; then
  echo "with-display: the virtual display did not start" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
export DISPLAY=":$number"
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
