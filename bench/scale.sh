#!/usr/bin/env bash
# The engine at scale, side by side with M4RI, the reference library for
# dense GF(2) elimination, on the same matrices:
#   lights-out:100x100 (10,000 switches) and lights-out:128x128: toggle-solver's
#   whole run (start, elimination, one answer) against M4RI's echelon form;
#   a random dense 4,096 x 4,096 puzzle file: the whole run, reading the file
#   included, against M4RI's echelon form alone.
# Each board also with a random pattern, which is unsolvable but for 1 in
# 2^k (k parity checks): its proof is part of the run. Best of five runs
# each; peak memory of the whole run too. Builds the release preset, which
# needs no test framework. M4RI is GPL and used here only: when it is
# missing, the script says so and installs Debian's libm4ri-dev (as root).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source bench/reference_bench.sh
install_reference /usr/include/m4ri/m4ri.h libm4ri-dev
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/bin/toggle-solver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/m4ri_elimination" bench/m4ri_elimination.c -lm4ri -lm

peak_kib() {
    /usr/bin/time -f "%M" "$@" < "$input" 2>&1 > /dev/null | tail -1
}

ones() {  # one puzzle of $1 values, all 1
    awk -v n="$1" 'BEGIN { for (i = 1; i < n; i++) printf "1 "; print "1" }'
}

random_values() {  # one puzzle of $1 random values, with a fixed seed
    awk -v n="$1" 'BEGIN { srand(128); for (i = 1; i < n; i++) printf "%d ", int(rand() * 2); print int(rand() * 2) }'
}

# A dense random puzzle file with a fixed seed.
awk 'BEGIN {
    srand(4096)
    print "switches 64x64"; print "targets 64x64"
    for (t = 0; t < 4096; t++) {
        row = ""
        for (s = 0; s < 4096; s++) row = row int(rand() * 2)
        print row
    }
}' > "$work/dense.txt"

printf "%-22s %12s %12s %8s %12s\n" "puzzle" "toggle-solver" "M4RI" "ratio" "peak memory"
compare() {  # name, spec, file for M4RI, values per puzzle, aim, values' maker (ones by default)
    local name=$1 spec=$2 file=$3 values=$4 aim=$5 make=${6:-ones} ours theirs
    input="$work/input.txt"
    "$make" "$values" > "$input"
    ours=$(best_of 5 "$program" --puzzle "$spec")
    theirs=$("$work/m4ri_elimination" "$file" | awk '{ print $1 }')
    printf "%-22s %11ss %11ss %7.2fx %9s KiB   (aim: %s)\n" "$name" "$ours" "$theirs" \
        "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')" \
        "$(peak_kib "$program" --puzzle "$spec")" "$aim"
}
# Lights Out's wiring, a row per target, for M4RI: the program itself writes
# a board in the shorter board form.
lights_out_wiring() {  # rows, columns
    awk -v rows="$1" -v columns="$2" 'BEGIN {
        print "switches " rows "x" columns; print "targets " rows "x" columns
        for (r = 0; r < rows; r++) for (c = 0; c < columns; c++) {
            line = ""
            for (s = 0; s < rows * columns; s++) {
                sr = int(s / columns); sc = s % columns
                d = (sr > r ? sr - r : r - sr) + (sc > c ? sc - c : c - sc)
                line = line (d <= 1 ? "1" : "0")
            }
            print line
        }
    }'
}
lights_out_wiring 100 100 > "$work/lights-out-100.txt"
lights_out_wiring 128 128 > "$work/lights-out-128.txt"
compare lights-out:100x100 lights-out:100x100 "$work/lights-out-100.txt" 10000 "at most 2x"
compare lights-out:128x128 lights-out:128x128 "$work/lights-out-128.txt" 16384 "under 128 MiB"
compare "128x128, random" lights-out:128x128 "$work/lights-out-128.txt" 16384 "a proof, as fast" random_values
compare "dense 4096 x 4096" "$work/dense.txt" "$work/dense.txt" 4096 "at most 1.5x, file read included"
compare "dense 4096, random" "$work/dense.txt" "$work/dense.txt" 4096 "at most 1.5x, its proof too" random_values

# Twice the side, sixteen times the cells of the last board: too large for
# a dense matrix, so beside lights-out:128x128 instead of M4RI.
input="$work/input.txt"
ones 16384 > "$input"
small=$(best_of 5 "$program" --puzzle lights-out:128x128)
ones 65536 > "$input"
large=$(best_of 5 "$program" --puzzle lights-out:256x256)
printf "%-22s %11ss %12s %7.2fx %9s KiB   (aim: at most 16x lights-out:128x128, under 256 MiB)\n" lights-out:256x256 \
    "$large" "" "$(awk -v a="$large" -v b="$small" 'BEGIN { print a / b }')" "$(peak_kib "$program" --puzzle lights-out:256x256)"
