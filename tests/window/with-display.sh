#!/usr/bin/env bash
# Runs a test program on a display: the one there is, else a virtual one from xvfb-run.
# With neither, the program runs as it is and its window tests skip themselves.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  # Programs started at the same moment (two test programs, or two checkouts' test runs) each
  # look for a free display from a number of their own, so that two of them never race for
  # one display and a program never ends up on another's, which goes when that one ends.
  exec xvfb-run -a -n "$((100 + $$ % 800))" -s "-screen 0 1600x900x24" "$@"
fi
exec "$@"
