#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUENVALE_WARNINGS_AS_ERRORS="${QUENVALE_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$root/build"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)" "$@"
"$root/scripts/fuzz.sh"
