#!/usr/bin/env bash
# Boards solved by chasing their lights, side by side in one run:
#   the torus beside the plane (256 x 256, two states; 128 x 128, three),
#   the knight's rule beside the plus rule (256 x 256);
#   lights-out:10000x10000, a random pattern as 10^8 values on stdin, the
#   whole run with --json to a file, beside a straightforward chase in C
#   (bench/chase_reference.c: a byte per cell, M4RI for the last row's
#   system), and the growth of the time from 4,096 to 10,000 a side.
# Best of three runs (one for the giant board); peak memory of each. Builds
# the release preset. M4RI is GPL and used here only: when it is missing,
# the script says so and installs Debian's libm4ri-dev (as root).
# SIDE=N runs the giant comparison at N instead of 10,000.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source bench/reference_bench.sh
install_reference /usr/include/m4ri/m4ri.h libm4ri-dev
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/bin/toggle-solver"
side=${SIDE:-10000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/chase_reference" bench/chase_reference.c -lm4ri -lm
cc -O2 -o "$work/random_values" bench/random_values.c

peak_kib() {
    /usr/bin/time -f "%M" "$@" < "$input" 2>&1 > /dev/null | tail -1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf "%-36s %10s %10s %8s %12s\n" "board" "time" "beside" "ratio" "peak memory"
pair() {  # name, spec, spec beside, values, states, aim
    local name=$1 spec=$2 beside=$3 values=$4 states=$5 aim=$6 ours theirs
    input="$work/input.txt"
    "$work/random_values" "$values" "$states" > "$input"
    ours=$(best_of 3 "$program" --puzzle "$spec")
    theirs=$(best_of 3 "$program" --puzzle "$beside")
    printf "%-36s %9ss %9ss %7sx %9s KiB   (aim: %s)\n" "$name" "$ours" "$theirs" "$(ratio "$ours" "$theirs")" \
        "$(peak_kib "$program" --puzzle "$spec")" "$aim"
}
pair "torus 256x256 / plane" lights-out-torus:256x256 lights-out:256x256 65536 2 "at most 2x, 256 MiB"
pair "torus 128x128 states=3 / plane" lights-out-torus:128x128:states=3 lights-out:128x128:states=3 16384 3 \
    "at most 2x"
pair "knight 256x256 / plus" lights-out:256x256:rule=knight lights-out:256x256 65536 2 "at most 2x"

# The giant board: the whole run, 10^8 values read and the answer written.
giant() {  # side: seconds of the whole run, the JSON written to a file
    local start end
    input="$work/giant.txt"
    "$work/random_values" $(($1 * $1)) 2 > "$input"
    start=${EPOCHREALTIME/[.,]/}
    "$program" --json --puzzle "lights-out:$1x$1" < "$input" > "$work/giant.json" 2> /dev/null || true
    end=${EPOCHREALTIME/[.,]/}
    awk -v us="$((end - start))" 'BEGIN { printf "%.4f", us / 1e6 }'
}
ours=$(giant "$side")
theirs=$("$work/chase_reference" "$side" | awk '{ print $1 }')
input="$work/giant.txt"  # giant() ran in a subshell: its input is set here for peak_kib
printf "%-36s %9ss %9ss %7sx %9s KiB   (aim: at most 0.75x, 256 MiB)\n" "lights-out:${side}x${side} / reference" \
    "$ours" "$theirs" "$(ratio "$ours" "$theirs")" "$(peak_kib "$program" --json --puzzle "lights-out:${side}x${side}")"
small=$(giant 4096)
printf "%-36s %9ss %9ss   growth side^%s   (aim: at most side^3.3)\n" "lights-out:4096 to ${side}" "$small" "$ours" \
    "$(awk -v a="$ours" -v b="$small" -v s="$side" 'BEGIN { printf "%.2f", log(a / b) / log(s / 4096) }')"
