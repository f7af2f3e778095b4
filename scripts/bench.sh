#!/usr/bin/env bash
# The benchmark ROMs' speed against real time, in the default mode and under
# the benchmark tick rule, side by side: every binary runs every case once per
# round, rounds interleaved, and the best round counts (this machine class's
# wall clock varies by up to 2x between runs of one binary). Pinned to one
# core where taskset is found. (A ROM's verdict does not matter here: frame.gb
# and handlers.gb fail their own timing checks under the benchmark rule.)
#
#   scripts/bench.sh [--runs N] [--seconds S] [--against OTHER_BUILD_DIR] [BUILD_DIR]
#
# BUILD_DIR defaults to build/, whose romcheck and ROMs are brought up to date
# first; with --against, a second build (of another revision, say, left as it
# is) runs beside it on the same ROMs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=5 seconds=60 build="$root/build" against=""
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --against) against="$2"; shift 2 ;;
    -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) build="$1"; shift ;;
    esac
done
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target romcheck bench_frame_rom bench_handlers_rom tests/tools/sm83xlat/bench.gb >/dev/null
testroms="$(sed -n 's/^QUENVALE_TESTROM_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) - 1))")

builds=("$build")
[ -n "$against" ] && builds+=("$against")
cases=(
    "cgb $build/tests/bench/frame.gb"
    "cgb $build/tests/bench/handlers.gb"
    "cgb $build/tests/tools/sm83xlat/bench.gb"
    "dmg $build/tests/tools/sm83xlat/bench.gb"
    "cgb $testroms/blargg/cpu_instrs/cpu_instrs.gb"
    "dmg $testroms/blargg/cpu_instrs/cpu_instrs.gb"
)
declare -A best all
for ((round = 0; round < runs; round++)); do
    for c in "${cases[@]}"; do
        read -r model rom <<<"$c"
        [ -f "$rom" ] || continue
        for b in "${builds[@]}"; do
            for mode in default --benchmark-fast-tick; do
                args=(--bench --model "$model" --seconds "$seconds")
                [ "$mode" = default ] || args+=("$mode")
                x="$("${pin[@]}" "$b/tools/romcheck/romcheck" "${args[@]}" "$rom" 2>/dev/null |
                    sed -n 's/.*= \([0-9.]*\)x real time.*/\1/p' || true)"
                key="$(basename "$rom") $model ${mode#--} $b"
                all[$key]="${all[$key]:-}${x:-?} "
                if [ -n "$x" ] && awk -v a="$x" -v b="${best[$key]:-0}" 'BEGIN { exit !(a > b) }'; then
                    best[$key]="$x"
                fi
            done
        done
    done
done
printf '%-16s %-5s %-20s %9s  %s\n' ROM model mode best "runs (x real time)"
for c in "${cases[@]}"; do
    read -r model rom <<<"$c"
    for b in "${builds[@]}"; do
        for mode in default benchmark-fast-tick; do
            key="$(basename "$rom") $model $mode $b"
            [ -n "${all[$key]:-}" ] || continue
            printf '%-16s %-5s %-20s %8sx  %s%s\n' "$(basename "$rom")" "$model" "$mode" "${best[$key]:-?}" \
                "${all[$key]}" "$([ ${#builds[@]} -gt 1 ] && echo "  ($b)")"
        done
    done
done
