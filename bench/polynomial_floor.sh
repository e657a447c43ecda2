#!/usr/bin/env bash
# The plus rule against its floor, side by side in one run: bench/plus_floor.c
# reads an image of targets, chases it once and writes the presses, which no
# chasing solver can undercut; bench/image_answer_bench.cpp reads the same
# image through the program's own reader, solves it with the engine the cost
# model picks, and writes the answer through the program's image writer.
# The two alternate, best of three each, with each one's peak memory (and
# that in bits, or bytes, a cell). The last column is the whole program with
# --json and --answer-image, whose JSON list of every press the floor does
# not write. The targets are random presses pressed, so every board has an
# answer.
#
# Aims: the plane at most 2x the floor, the torus at most 3x, the plane's
# time growing no faster than side^2.2; peak memory at most 3 bits a cell
# plus 64 MiB for two states, 3 bytes a cell plus 64 MiB for more.
#
#   SIDES="a b ..."        the sides of two states (4096 8192 16384)
#   GIANT=1                adds 65536 to the plane and 32768 to the torus
#                          (plane at most 2x the floor, torus 3x), and
#                          measures the growth from 16384 to 65536
#   EDGES="plane torus"    which boards
#   STATE_SIDES="a ..."    the sides of the plane of more states (1024 4096),
#   STATES="m ..."         and their states (3 251)
#   WHOLE=0                leaves out the whole program's run
# Builds the program and the bench in build/bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOGGLE_SOLVER_BUILD_TESTS=OFF \
    -DTOGGLE_SOLVER_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target toggle-solver image_answer_bench >/dev/null
program="$root/build/bench/bin/toggle-solver"
bench="$root/build/bench/bin/image_answer_bench"
sides=${SIDES:-"4096 8192 16384"}
giant=${GIANT:-0}
edges_list=${EDGES:-"plane torus"}
state_sides=${STATE_SIDES:-"1024 4096"}
states_list=${STATES:-"3 251"}
whole=${WHOLE:-1}
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/plus_floor" bench/plus_floor.c

# Wall time of one run in microseconds, its output thrown away; "x" when it
# fails (a board refused).
one_run() {
    local start end
    start=${EPOCHREALTIME/[.,]/}
    if ! "$@" > /dev/null 2> /dev/null; then
        echo x
        return
    fi
    end=${EPOCHREALTIME/[.,]/}
    echo $((end - start))
}
seconds() { awk -v us="$1" 'BEGIN { printf "%.3f", us / 1e6 }'; }
peak_kib() { /usr/bin/time -f "%M" "$@" 2>&1 > /dev/null | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
per_cell() {  # KiB, cells, bits per unit: the peak in that unit a cell
    awk -v k="$1" -v c="$2" -v u="$3" 'BEGIN { printf "%.2f", k * 1024 * 8 / u / c }'
}

# The two alternate, three times: best of each.
side_by_side() {  # then the program's command, --, the floor's command
    local ours=() floor=() best_ours="" best_floor="" t
    while [[ $1 != -- ]]; do ours+=("$1"); shift; done
    shift
    floor=("$@")
    for run in 1 2 3; do
        t=$(one_run "${ours[@]}")
        [[ $t == x ]] && { echo "x x"; return; }
        [[ -z $best_ours || $t -lt $best_ours ]] && best_ours=$t
        t=$(one_run "${floor[@]}")
        [[ -z $best_floor || $t -lt $best_floor ]] && best_floor=$t
    done
    echo "$best_ours $best_floor"
}

printf "%-34s %9s %9s %7s %11s %10s %10s %12s\n" "board" "image" "floor" "ratio" "peak KiB" "a cell" "floor KiB" "with --json"
declare -A plane_time
row() {  # board, cells, unit bits, targets file, answer suffix
    local board=$1 cells=$2 unit=$3 targets=$4 suffix=$5 ours theirs peak json="-"
    local run=("$bench" "$board" "$targets" "$work/answer.$suffix")
    local floor=("$work/plus_floor" chase "$targets" "$work/floor.$suffix")
    read -r ours theirs <<< "$(side_by_side "${run[@]}" -- "${floor[@]}")"
    if [[ $ours == x ]]; then
        printf "%-34s %9s\n" "$board" "refused"
        return
    fi
    peak=$(peak_kib "${run[@]}")
    if [[ $whole == 1 ]]; then
        json="$(seconds "$(one_run "$program" --json --puzzle "$board" --targets-image "$targets" \
            --answer-image "$work/whole.$suffix")")s"
    fi
    local name="bits"
    [[ $unit == 8 ]] && name="bytes"
    printf "%-34s %8ss %8ss %6sx %11s %5s %-5s %9s %12s\n" "$board" "$(seconds "$ours")" "$(seconds "$theirs")" \
        "$(ratio "$ours" "$theirs")" "$peak" "$(per_cell "$peak" "$cells" "$unit")" "$name" \
        "$(peak_kib "${floor[@]}")" "$json"
    [[ $board == lights-out:* && $unit == 1 ]] && plane_time[$side]=$ours
    return 0
}

for edges in $edges_list; do
    edge_sides=$sides
    if [[ $giant == 1 ]]; then
        [[ $edges == plane ]] && edge_sides="$sides 65536" || edge_sides="$sides 32768"
    fi
    for side in $edge_sides; do
        targets="$work/targets.pbm"
        "$work/plus_floor" make "$side" "$edges" "$targets"
        board="lights-out:${side}x${side}"
        [[ $edges == torus ]] && board="lights-out-torus:${side}x${side}"
        row "$board" $((side * side)) 1 "$targets" pbm
        rm -f "$targets" "$work"/*.pbm
    done
done
for states in $states_list; do
    for side in $state_sides; do
        targets="$work/targets.pgm"
        "$work/plus_floor" make-gray "$side" "$states" "$targets"
        row "lights-out:${side}x${side}:states=$states" $((side * side)) 8 "$targets" pgm
        rm -f "$targets" "$work"/*.pgm
    done
done

measured=()
for side in $sides 65536; do
    # GIANT=1: from 16,384 a side, where the fixed costs no longer count.
    [[ $giant == 1 && $side -lt 16384 ]] && continue
    [[ -n ${plane_time[$side]:-} ]] && measured+=("$side")
done
if [[ ${#measured[@]} -ge 2 ]]; then
    first=${measured[0]}
    last=${measured[-1]}
    printf "plane growth %s to %s: side^%s (aim: at most side^2.2)\n" "$first" "$last" \
        "$(awk -v a="${plane_time[$last]}" -v b="${plane_time[$first]}" -v s="$last" -v f="$first" \
            'BEGIN { printf "%.2f", log(a / b) / log(s / f) }')"
fi
