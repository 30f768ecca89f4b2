#!/usr/bin/env bash
# Builds an optimised tree and runs the benchmarks, each beside its floor.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DVORNIK_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DVORNIK_BENCH=ON
cmake --build build/bench
# The programs measured write their recent files into a configuration of their own.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
for b in build/bench/bench/vornik_bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
