#!/usr/bin/env bash
# Builds the program and runs it; arguments are passed to it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target quenvale
exec "$root/build/app/quenvale" "$@"
