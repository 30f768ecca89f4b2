#!/usr/bin/env bash
# Builds the editor, opens the sample image in its real window (under Xvfb when it is there,
# else on the offscreen platform) and writes a PNG picture of the window.
#   bash tools/screenshot.sh [OUT.png] [TOOL]   (default: docs/screenshot.png, the rectangle tool,
#                                              which shows some of the option panel)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/screenshot.png}"
tool="${2:-rectangle}"
mkdir -p "$(dirname "$out")"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target vornik-screenshot vornik-tool

sample="$PWD/build/vornik-sample.smc"
if [ ! -e "$sample" ]; then
  build/release/tools/vornik-tool sample "$sample"
fi

if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24" build/release/app/vornik-screenshot "$sample" "$out" "$tool"
else
  QT_QPA_PLATFORM=offscreen build/release/app/vornik-screenshot "$sample" "$out" "$tool"
fi
echo "Screenshot: $out"
