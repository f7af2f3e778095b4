#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) and runs each one for a while, all in parallel.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
#   The test command runs the default minute; after changing a loader, run
#   scripts/fuzz.sh 600 (ten minutes per target).
# Each target keeps the inputs it found in build-fuzz/fuzz-work/TARGET/corpus,
# so later runs go on from there; a finding is left in .../artifacts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-${FUZZ_SECONDS:-60}}"
targets=(savestate data_mod clock_record rom_load preferences input_script diff_input)

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUENVALE_FUZZ=ON -DQUENVALE_BUILD_PROGRAM=ON \
  -DQUENVALE_WARNINGS_AS_ERRORS="${QUENVALE_WARNINGS_AS_ERRORS:-OFF}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]/#/fuzz_}"

pids=()
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  rm -rf "$work/fresh" "$work/artifacts"
  mkdir -p "$work/corpus" "$work/fresh" "$work/artifacts"
  bin="$build/tests/fuzz/fuzz_$t"
  # Seeds written by the current build, beside the committed ones.
  if ! QUENVALE_FUZZ_SEEDS="$work/fresh" "$bin" >"$work/seeds.log" 2>&1; then
    echo "fuzz_$t: writing fresh seeds failed (log: $work/seeds.log)"
    exit 1
  fi
  # Seeds beyond the target's committed corpus.
  extra=()
  if [ "$t" = preferences ]; then extra=("$root/tests/platform/menu/golden"); fi
  # The loaders' own lines go nowhere (-close_fd_mask=3); libFuzzer and the
  # sanitizers still report to the log.
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -close_fd_mask=3 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$work/fresh" "$root/tests/fuzz/corpus/$t" \
    "${extra[@]}" >"$work/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="$build/fuzz-work/$t/log"
  status=0
  wait "${pids[$i]}" || status=$?
  # A target that stopped on a finding could not remove its scratch files.
  rm -f /dev/shm/quenvale-fuzz-"${pids[$i]}"* /tmp/quenvale-fuzz-"${pids[$i]}"*
  if [ "$status" = 0 ]; then
    runs=$(grep -o 'number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
    rate=$(grep -o 'average_exec_per_sec: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$t: $runs executions ($rate a second), no finding"
  else
    failed=1
    echo "fuzz_$t: FINDING (log: $log)"
    grep -E 'ERROR|SUMMARY|runtime error|^[a-z ]+: ' "$log" | head -5 || true
  fi
done
exit $failed
