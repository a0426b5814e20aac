#!/usr/bin/env bash
# Runs a test program on a display: the one there is, else a virtual one from xvfb-run.
# With neither, the program runs as it is and its window tests skip themselves.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  # Programs started at the same moment each look for a free display from their own number, so
  # that two of them never race for the same one.
  exec xvfb-run -a -n "${BM_XVFB_FIRST_DISPLAY:-99}" -s "-screen 0 1600x900x24" "$@"
fi
exec "$@"
