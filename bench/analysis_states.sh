#!/usr/bin/env bash
# --analyse with more than two states: time (best of three) and peak memory
# of the fewest-presses walk and of splitting the quiet patterns and the
# weightings into generators of their own orders. Goals, on the 2-core
# development machine: lights-out:4x4:states=3 (3^16 patterns, 688 million
# steps) under 10 s with its profile given; the walk's memory at most three
# bits per pattern (24 MiB at 2^26 patterns) beside the engine's own; a
# 128 x 128 board over a composite M within a few seconds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/bin/toggle-solver"
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf "%-36s %10s %12s\n" "puzzle" "seconds" "peak KiB"
for spec in lights-out:4x4:states=3 lights-out:1x2:states=255:rule=x lights-out:1x3:states=86:rule=x \
    lights-out:3x3:states=6 lights-out:128x128:states=4 lights-out:128x128:states=6 lights-out:128x128:states=12; do
    best="" peak=""
    for run in 1 2 3; do
        start=${EPOCHREALTIME/[.,]/}
        /usr/bin/time -f "%M" -o "$work/kib" "$program" --puzzle "$spec" --analyse > /dev/null 2> /dev/null
        kib=$(cat "$work/kib")
        end=${EPOCHREALTIME/[.,]/}
        if [[ -z "$best" || $((end - start)) -lt $best ]]; then best=$((end - start)); peak=$kib; fi
    done
    printf "%-36s %10s %12s\n" "$spec" "$(awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }')" "$peak"
done
