#!/usr/bin/env bash
# romcheck --dump-frame writes the last frame as a 160x144 binary PPM that
# shows the ROM's picture (text on a plain background: more than one colour).
set -euo pipefail
romcheck="$1"; rom="$2"
out="$(mktemp -d)"; trap 'rm -rf "$out"' EXIT
"$romcheck" --model cgb --frames 120 --dump-frame "$out/f.ppm" "$rom" >/dev/null || true
[ "$(head -c 15 "$out/f.ppm")" = "$(printf 'P6\n160 144\n255\n')" ] || { echo "bad PPM header"; exit 1; }
[ "$(stat -c %s "$out/f.ppm")" -eq $((15 + 160 * 144 * 3)) ] || { echo "bad PPM size"; exit 1; }
colours=$(tail -c +16 "$out/f.ppm" | od -An -v -tx1 -w3 | sort -u | wc -l)
[ "$colours" -ge 2 ] || { echo "the picture has $colours colour"; exit 1; }
echo "PPM ok, $colours colours"
