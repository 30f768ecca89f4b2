#!/usr/bin/env bash
# Builds an optimised tree with Debian's hardening flags and writes the Debian package
# build/package/vornik_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNIK_WERROR=ON \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build/package
rm -f build/package/vornik_*.deb
(cd build/package && cpack -G DEB)
ls build/package/vornik_*.deb
