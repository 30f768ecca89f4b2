#!/usr/bin/env bash
# Sets up the machine, builds Vornik, writes a sample image to try it on, and starts it on
# that image.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release

sample="$PWD/build/vornik-sample.smc"
if [ ! -e "$sample" ]; then
  build/release/tools/vornik-tool sample "$sample"
fi
echo "Sample image: $sample"
exec build/release/app/vornik "$sample"
