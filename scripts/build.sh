#!/bin/sh
# Configures and builds everything into ./build (Release with debug info).
set -eu
cd "$(dirname "$0")/.."
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
generator=""
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
[ -f build/CMakeCache.txt ] || cmake -S . -B build $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher
cmake --build build --parallel "$(nproc)"
