#!/usr/bin/env bash
# The plus rule on a torus beside its floor, side by side in one run, PBM in
# and PBM out: bench/torus_image_bench.cpp takes the targets through the
# program's own image reader, engine and image writer (no dialogue, no JSON
# list), and bench/plus_floor.c reads the same image, chases it once and
# writes presses, which no chasing solver can undercut. Answers come from
# random presses pressed, at SIDES (default 4096 8192 16384, whose tori have
# no quiet presses); proofs from random patterns at PROOF_SIDES (default
# 4095 8190 16380, with large quiet spaces, so that a random pattern has
# none). Then a prime M from random PGMs at 4096. Best of three runs, and
# each one's peak memory. Aims: at most 3x the floor; at most 3 bits a cell
# + 64 MiB for two states, 3 bytes a cell + 64 MiB for more. GIANT=1 adds
# the torus at 32,768 a side (an answer) and 32,766 (a proof), and the
# plane's proofs of random patterns at 16,384 and 65,536 a side, each
# above 1 GiB run alone. Builds in build/bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOGGLE_SOLVER_BUILD_TESTS=OFF \
    -DTOGGLE_SOLVER_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target torus_image_bench >/dev/null
bench="$root/build/bench/bin/torus_image_bench"
sides=${SIDES:-"4096 8192 16384"}
proof_sides=${PROOF_SIDES:-"4095 8190 16380"}
plane_proof_sides=""
if [[ ${GIANT:-0} == 1 ]]; then
    sides="$sides 32768"
    proof_sides="$proof_sides 32766"
    plane_proof_sides="16384 65536"
fi
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/plus_floor" bench/plus_floor.c

best_of() {  # runs, command...: the best wall time in seconds (exit 1, a proof, is no failure)
    local runs=$1 best="" start end
    shift
    for ((run = 0; run < runs; run++)); do
        start=${EPOCHREALTIME/[.,]/}
        "$@" > /dev/null 2> /dev/null || [[ $? == 1 ]]
        end=${EPOCHREALTIME/[.,]/}
        if [[ -z "$best" || $((end - start)) -lt $best ]]; then best=$((end - start)); fi
    done
    awk -v us="$best" 'BEGIN { printf "%.4f", us / 1e6 }'
}
peak_kib() { /usr/bin/time -f "%M" "$@" 2>&1 > /dev/null | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
aim_kib() {  # cells, bits a cell
    awk -v c="$1" -v b="$2" 'BEGIN { printf "%d", c * b / 8 / 1024 + 65536 }'
}
# A random image of a side: a PBM, or a PGM of values below M.
random_image() {  # side, states, file
    python3 - "$@" <<'PY'
import random, sys
side, states, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
random.seed(side * 1000 + states)
with open(path, "wb") as out:
    if states == 2:
        out.write(b"P4\n%d %d\n" % (side, side))
        for row in range(side):  # a row at a time: randbytes stops short of 65,536^2 bits
            out.write(random.randbytes((side + 7) // 8))
    else:
        out.write(b"P5\n%d %d\n%d\n" % (side, side, states - 1))
        for row in range(side):
            out.write(bytes(b % states for b in random.randbytes(side)))
PY
}

printf "%-40s %-7s %9s %9s %7s %10s %10s %10s\n" "board" "outcome" "program" "floor" "ratio" "peak KiB" "aim KiB" "floor KiB"
row() {  # board, image, states, floor image or -
    local board=$1 image=$2 states=$3 floor_image=$4 outcome ours theirs="-" floor_peak="-" side
    "$bench" "$board" "$image" "$work/out" > /dev/null 2>&1 && outcome=answer || outcome=proof
    ours=$(best_of 3 "$bench" "$board" "$image" "$work/out")
    if [[ $floor_image != - ]]; then
        theirs=$(best_of 3 "$work/plus_floor" chase "$floor_image" "$work/floor.pbm")
        floor_peak=$(peak_kib "$work/plus_floor" chase "$floor_image" "$work/floor.pbm")
    fi
    side=${board#*:}
    side=${side%%x*}
    local bits=3
    [[ $states != 2 ]] && bits=24
    local shown_floor=- shown_ratio=-
    if [[ $theirs != - ]]; then
        shown_floor="${theirs}s"
        shown_ratio="$(ratio "$ours" "$theirs")x"
    fi
    printf "%-40s %-7s %9s %9s %7s %10s %10s %10s\n" "$board" "$outcome" "${ours}s" "$shown_floor" "$shown_ratio" \
        "$(peak_kib "$bench" "$board" "$image" "$work/out")" "$(aim_kib $((side * side)) $bits)" "$floor_peak"
}
for side in $sides; do
    "$work/plus_floor" make "$side" torus "$work/pressed.pbm"
    row "lights-out-torus:${side}x${side}" "$work/pressed.pbm" 2 "$work/pressed.pbm"
done
for side in $proof_sides; do
    random_image "$side" 2 "$work/random.pbm"
    row "lights-out-torus:${side}x${side}" "$work/random.pbm" 2 "$work/random.pbm"
done
for side in $plane_proof_sides; do
    random_image "$side" 2 "$work/random.pbm"
    row "lights-out:${side}x${side}" "$work/random.pbm" 2 "$work/random.pbm"
done
rm -f "$work/random.pbm" "$work/pressed.pbm" "$work/out" "$work/floor.pbm"
for states in 3 251; do
    random_image 4096 "$states" "$work/random.pgm"
    row "lights-out-torus:4096x4096:states=$states" "$work/random.pgm" "$states" -
done
