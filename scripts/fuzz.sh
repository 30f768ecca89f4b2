#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each for SECONDS (default 60), all
# at once, starting from the corpus kept in fuzz/corpus/TARGET, and says how many inputs each
# ran a second. What a run finds that reaches new code is merged into that corpus afterwards,
# which keeps only inputs that add coverage, so that the next run starts where this one left
# off. An input that breaks an expectation is written to build/fuzz/artifacts/ and the script
# fails.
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
  # This run's finds only: the kept corpus holds the earlier ones.
  rm -rf "build/fuzz/corpus/$target"
  mkdir -p "build/fuzz/corpus/$target" "fuzz/corpus/$target"
  build/fuzz/fuzz/vornik_fuzz_$target -max_total_time="$seconds" -malloc_limit_mb=512 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$target-" \
      "build/fuzz/corpus/$target" "fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    log="build/fuzz/$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz $target: ${runs:-?} inputs in $seconds seconds, ${rate:-?} a second"
  else
    echo "fuzz $target: FAILED; the end of build/fuzz/$target.log:" >&2
    tail -n 40 "build/fuzz/$target.log" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
# The kept corpus becomes the fewest inputs, smallest first, that cover all that it and this
# run's finds cover. libFuzzer names each by its SHA-1, so an input kept again keeps its name.
for target in "${targets[@]}"; do
  kept="fuzz/corpus/$target"
  merged="build/fuzz/merged/$target"
  rm -rf "$merged"
  mkdir -p "$merged"
  if ! build/fuzz/fuzz/vornik_fuzz_$target -merge=1 -malloc_limit_mb=512 "$merged" "$kept" "build/fuzz/corpus/$target" \
      >"build/fuzz/$target-merge.log" 2>&1; then
    echo "fuzz $target: merging the corpus FAILED; the end of build/fuzz/$target-merge.log:" >&2
    tail -n 40 "build/fuzz/$target-merge.log" >&2
    exit 1
  fi
  rm -f "$kept"/*
  mv "$merged"/* "$kept"/
  echo "fuzz $target: fuzz/corpus/$target holds $(ls "$kept" | wc -l) inputs, $(cat "$kept"/* | wc -c) bytes"
done
