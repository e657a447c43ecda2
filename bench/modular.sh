#!/usr/bin/env bash
# More than two states, side by side with FLINT's nmod_mat_rref, the
# reference for matrices over Z/M, on the same matrices:
#   lights-out:64x64:states=3 (4,096 x 4,096): toggle-solver's whole run
#   (start, elimination, one answer or proof) against FLINT's rref alone;
#   random dense 1,024 x 1,024 puzzle files of 3 and 251 states: the whole
#   run, reading the file included, against FLINT's rref alone.
# Each with the all-ones pattern and a random one. Best of three runs each.
# Builds the release preset. FLINT (LGPL, with GMP) is used here only: when
# it is missing, the script says so and installs Debian's libflint-dev (as
# root).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source bench/reference_bench.sh
install_reference /usr/include/flint/nmod_mat.h libflint-dev
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/bin/toggle-solver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/flint_rref" bench/flint_rref.c -lflint -lgmp

values() {  # one puzzle of $1 values below $2: all ones, or random with seed $3
    awk -v n="$1" -v m="$2" -v seed="${3:-0}" 'BEGIN {
        srand(seed)
        for (i = 1; i <= n; i++) printf "%d%s", seed == 0 ? 1 : int(rand() * m), i < n ? " " : "\n"
    }'
}

dense() {  # a random dense file of $1 x $1 entries below $2
    awk -v n="$1" -v m="$2" 'BEGIN {
        srand(n + m)
        print "switches 1x" n; print "targets 1x" n; print "states " m
        for (t = 0; t < n; t++) {
            row = ""
            for (s = 0; s < n; s++) row = row (m > 10 ? (s ? " " : "") : "") int(rand() * m)
            print row
        }
    }'
}

printf "%-34s %12s %12s %8s\n" "puzzle" "toggle-solver" "FLINT rref" "ratio"
compare() {  # name, spec, flint arguments, values per puzzle, states, seed
    local name=$1 spec=$2 reference=$3 count=$4 states=$5 seed=$6 ours theirs
    input="$work/input.txt"
    values "$count" "$states" "$seed" > "$input"
    ours=$(best_of 3 "$program" --puzzle "$spec")
    # shellcheck disable=SC2086
    theirs=$("$work/flint_rref" $reference | awk '{ print $1 }')
    printf "%-34s %11ss %11ss %7.2fx\n" "$name" "$ours" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')"
}
dense 1024 3 > "$work/dense3.txt"
dense 1024 251 > "$work/dense251.txt"
compare "lights-out:64x64:states=3, ones" lights-out:64x64:states=3 "board 64 64 3" 4096 3 0
compare "lights-out:64x64:states=3, random" lights-out:64x64:states=3 "board 64 64 3" 4096 3 7
compare "dense 1024, 3 states, ones" "$work/dense3.txt" "file $work/dense3.txt" 1024 3 0
compare "dense 1024, 3 states, random" "$work/dense3.txt" "file $work/dense3.txt" 1024 3 7
compare "dense 1024, 251 states, ones" "$work/dense251.txt" "file $work/dense251.txt" 1024 251 0
compare "dense 1024, 251 states, random" "$work/dense251.txt" "file $work/dense251.txt" 1024 251 7
