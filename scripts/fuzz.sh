#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each for SECONDS (default 60), all
# at once, starting from the seed corpus in fuzz/corpus/TARGET. What a run finds that reaches
# new code is kept in build/fuzz/corpus/TARGET for the next run; an input that breaks an
# expectation is written to build/fuzz/artifacts/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "Usage: scripts/fuzz.sh [SECONDS]" >&2; exit 1 ;;
esac
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed, so the fuzz targets are skipped (bash scripts/setup.sh --test installs it)"
  exit 0
fi

targets=(open_save png_import editing sprite_table)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVORNIK_WERROR=ON -DVORNIK_SANITIZE=ON -DVORNIK_TESTS=ON -DVORNIK_FUZZ=ON >/dev/null
cmake --build build/fuzz --target "${targets[@]/#/vornik_fuzz_}"

mkdir -p build/fuzz/artifacts
pids=()
for target in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$target"
  build/fuzz/fuzz/vornik_fuzz_$target -max_total_time="$seconds" -malloc_limit_mb=512 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$target-" \
      "build/fuzz/corpus/$target" "fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "build/fuzz/${targets[$i]}.log" || echo done)"
  else
    echo "fuzz ${targets[$i]}: FAILED; the end of build/fuzz/${targets[$i]}.log:" >&2
    tail -n 40 "build/fuzz/${targets[$i]}.log" >&2
    failed=1
  fi
done
exit $failed
