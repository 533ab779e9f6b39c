#!/bin/sh
# Installs what is needed, builds, and starts the application on the sample drawing.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
exec ./build/bin/tessarine "$@"
