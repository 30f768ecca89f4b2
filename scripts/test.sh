#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, fuzzes each fuzz target for 30 seconds from its seed corpus, checks the
# Debian package as a packager would, and then builds and tests Vornik for Windows under wine
# (scripts/windows.sh; its libraries come from a cache after the first run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --test
cmake -S . -B build/test -G Ninja -DVORNIK_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
      -DVORNIK_TESTS=ON -DVORNIK_SANITIZE=ON -DVORNIK_BENCH=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
bash scripts/fuzz.sh 30
bash scripts/check_package.sh
bash scripts/windows.sh
