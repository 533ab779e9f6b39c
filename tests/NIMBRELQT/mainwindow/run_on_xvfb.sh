#!/bin/sh
# Runs a test program on a virtual X server; skips (77) without one.
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "xvfb-run or Xvfb not found: the test on an X server is skipped (scripts/install-deps.sh installs xvfb)"
  exit 77
fi
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1440x900x24 -nolisten tcp" "$@"
