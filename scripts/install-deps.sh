#!/bin/sh
# Installs every Debian package the build, the tests and the benchmarks need.
# Run as root on Debian 12; safe to run again.
set -eu
export DEBIAN_FRONTEND=noninteractive
pkgs="build-essential cmake ninja-build ccache pkg-config
 qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev libqt5svg5-dev libxcb1-dev libxcb-xinput-dev
 libboost-math-dev libboost-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
 python3 python3-ezdxf python3-shapely python3-numpy clang libclang-rt-14-dev
 xvfb xauth xdotool curl chromium
 libssl-dev openssl zlib1g-dev
 libfontconfig1-dev libfreetype-dev
 libzip-dev
 qhelpgenerator-qt5 qt5-assistant libqt5sql5-sqlite
 qt5-image-formats-plugins
 poppler-utils
 libgsf-1-dev
 libemf-dev
 hershey-fonts-data"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
