#!/usr/bin/env bash
# Puzzles whose structure keeps their cost small: row-column boards in
# closed form, --fewest past 16,384 cells at the cost of a smaller board
# with the same null-space dimension, and --fewest on few targets by their
# patterns. Seconds (best of three) and peak memory of the whole run, one
# puzzle each; the aims are in the comments beside them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source bench/reference_bench.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/bin/toggle-solver"
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

random_values() {  # $1 values below $2, seed 7
    awk -v n="$1" -v m="$2" 'BEGIN { srand(7); for (i = 1; i <= n; i++) printf "%d%s", int(rand() * m), i < n ? " " : "\n" }'
}

corner() {  # three lights in the corner of an $1 x $2 board: one press
    awk -v r="$1" -v c="$2" 'BEGIN { for (i = 0; i < r * c; i++) printf "%d%s", (i == 0 || i == 1 || i == c), i < r * c - 1 ? " " : "\n" }'
}

printf "%-52s %9s %10s\n" "run" "seconds" "peak MiB"
measure() {  # name, input file, arguments...
    local name=$1 input=$2 seconds memory
    shift 2
    seconds=$(best_of 3 "$program" "$@")
    memory=$(/usr/bin/time -f "%M" "$program" "$@" < "$input" 2>&1 >/dev/null | tail -1)
    printf "%-52s %8ss %9.1f\n" "$name" "$seconds" "$(awk -v k="$memory" 'BEGIN { print k / 1024 }')"
}

# Row-column in closed form (aim: linear in the cells; 1.3.0 aborted at
# 256 x 256 and took over a minute at 129 x 129, five at 128 x 128 x 3).
for spec in 128x128 129x129 256x256 128x128:states=3 128x128:states=255; do
    sides=${spec%%:*}
    states=2
    [[ $spec == *states=* ]] && states=${spec##*states=}
    input="$work/rc-$spec.txt"
    random_values $(( ${sides%x*} * ${sides#*x} )) "$states" > "$input"
    measure "lights-out:$spec:rule=row-column, random" "$input" --puzzle "lights-out:$spec:rule=row-column"
done

# --fewest, null-space dimension 20 on each (aim: the same cost per cell
# on either side of 16,384 cells).
for sides in 98x164 89x203 123x154; do
    input="$work/corner-$sides.txt"
    corner "${sides%x*}" "${sides#*x}" > "$input"
    measure "lights-out:$sides --fewest, three lights in a corner" "$input" --fewest --puzzle "lights-out:$sides"
done

# --fewest with one target: 3^14 and 2^57 quiet combinations, a few patterns.
printf 'switches 1x14\ntargets 1x1\nstates 3\n11111111111111\n' > "$work/one-of-14.txt"
printf 'switches 1x57\ntargets 1x1\n%s\n' "$(printf '1%.0s' $(seq 57))" > "$work/one-of-57.txt"
echo 2 > "$work/two.txt"
echo 1 > "$work/one.txt"
measure "one target, 14 switches of 3 states, --fewest" "$work/two.txt" --fewest --puzzle "$work/one-of-14.txt"
measure "one target, 57 switches of 2 states, --fewest" "$work/one.txt" --fewest --puzzle "$work/one-of-57.txt"
