#!/usr/bin/env bash
# Counts the stand-ins the game test images of the configured build (the
# images of tests/game/bankNN/, neither the tools' images nor the whole-game
# one) keep for routines whose listing exists in game/: images keeping at
# least one, and group uses in all.
# A stand-in counts when one of its global labels is defined by a listing of
# game/, whatever the listing's name (routines land in listings named apart
# from the stand-in that held their place); so does a test's own listing.
# Usage: scripts/standin_counts.sh [BUILD_DIR] [-v]
#   -v also lists each such group with the number of images keeping it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
verbose=${2:-}
[ -d "$build/tests" ] || { echo "no configured build in $build" >&2; exit 2; }

label_re='^[A-Za-z_][A-Za-z0-9_]*:'
declare -A listed=()
while IFS= read -r label; do listed[$label]=1; done < <(
  cat "$root"/game/bank*/*.asm "$root"/game/bank*/*.inc 2>/dev/null | grep -oE "$label_re" | tr -d ':' | sort -u)

# Whether a stand-in file holds a label some listing defines (cached per file).
declare -A stands_for=()
listed_standin() {
  local file=$1
  if [ -z "${stands_for[$file]:-}" ]; then
    stands_for[$file]=no
    local label
    while IFS= read -r label; do
      if [ -n "${listed[$label]:-}" ]; then stands_for[$file]=yes; break; fi
    done < <(grep -oE "$label_re" "$file" | tr -d ':')
  fi
  [ "${stands_for[$file]}" = yes ]
}

images=0 keeping=0 uses=0
declare -A per_group=()
# Each image's watched.txt names its stand-in files (and the test's own listings).
while IFS= read -r watched; do
  images=$((images + 1))
  kept=0
  while IFS= read -r file; do
    # A test's own listing that defines a routine of the game stands in for it too.
    case $file in
      */tests/game/standins/bank*/*.asm) ;;
      */tests/game/fixture/*) continue ;;
      */tests/game/*.asm) ;;
      *) continue ;;
    esac
    listed_standin "$file" || continue
    group=$(basename "$file" .asm)
    kept=$((kept + 1))
    per_group[$group]=$(( ${per_group[$group]:-0} + 1 ))
  done <"$watched"
  uses=$((uses + kept))
  [ "$kept" -gt 0 ] && keeping=$((keeping + 1))
done < <(find "$build/tests/game" -path '*/tests/game/bank[0-9a-f][0-9a-f]/*_image/watched.txt' | sort)
echo "images: $images"
echo "images keeping a stand-in for a listed routine: $keeping"
echo "group uses: $uses"
if [ "$verbose" = -v ]; then
  for g in "${!per_group[@]}"; do echo "${per_group[$g]} $g"; done | sort -rn
fi
