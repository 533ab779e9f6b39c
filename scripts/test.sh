#!/bin/sh
# Installs what is needed, builds, and runs the whole test suite headless.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600
