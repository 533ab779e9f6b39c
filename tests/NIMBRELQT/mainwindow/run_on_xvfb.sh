#!/bin/sh
# Runs a test program on a virtual X server of its own; skips (77) without
# one. The server takes a free display itself (-displayfd), so runs side by
# side never race for a number; it never resets when its last client goes
# (the server's check below is a client), so the test's own connection
# never meets a server in the middle of a reset. Listing a program's cases
# needs no server.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb not found: the test on an X server is skipped (scripts/install-deps.sh installs xvfb)"
  exit 77
fi
dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' INT TERM
tries=0
until [ -s "$dir/display" ]; do
  if ! kill -0 $server 2>/dev/null || [ $tries -ge 600 ]; then
    echo "Xvfb did not start within 60 s:"
    cat "$dir/log"
    exit 1
  fi
  sleep 0.1
  tries=$((tries + 1))
done
DISPLAY=":$(head -n 1 "$dir/display")"
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM
# The number is written before the server takes its first client; the test
# starts once the server answers (a busy machine may take a moment).
if command -v xdotool >/dev/null 2>&1; then
  tries=0
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    if ! kill -0 $server 2>/dev/null || [ $tries -ge 600 ]; then
      echo "Xvfb on $DISPLAY did not answer within 60 s:"
      cat "$dir/log"
      exit 1
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
fi
"$@"
