#!/usr/bin/env bash
# The program built with -DQUENVALE_ROM_IMAGE: a public test ROM stands in for
# the user's copy of the game. The sub-build translates it with the game's
# manifests; only the program is built. Then the built-in image must run with
# its translations attached, and another ROM must run in the interpreter.
# Usage: rom_image_build.sh SOURCE_DIR BUILD_DIR IMAGE OTHER_ROM
set -euo pipefail
src=$1 build=$2 image=$3 other=$4
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVALE_ROM_IMAGE="$image" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target quenvale >"$build.build.log" 2>&1 || { tail -50 "$build.build.log"; exit 1; }

run() { # QUENVALE_ROM value, then the expected serial text
  local out err
  out=$(mktemp) err=$(mktemp)
  (cd "$(dirname "$out")" && QUENVALE_ROM="$1" timeout 120 "$build/app/quenvale" --headless --serial-stdout \
    --stop-on-serial-verdict --report-interpreter-hotspots </dev/null >"$out" 2>"$err") || { cat "$err"; exit 1; }
  if ! grep -q "Passed" "$out"; then echo "no verdict with QUENVALE_ROM='$1'"; cat "$out" "$err"; exit 1; fi
  RUN_ERR=$(cat "$err")
  rm -f "$out" "$err"
}

run ""
if grep -q "runs in the interpreter" <<<"$RUN_ERR"; then echo "the built-in image ran without its translations"; exit 1; fi
run "$other"
grep -q "runs in the interpreter" <<<"$RUN_ERR" || { echo "another ROM kept the translations"; echo "$RUN_ERR"; exit 1; }
echo "built with $image: translated built-in image and interpreted $other both passed"
