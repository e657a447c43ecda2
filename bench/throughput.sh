#!/usr/bin/env bash
# Batch throughput: solves N generated puzzles (default a million) read from a
# file, with the default answers and with --fewest, and compares the time with
# the floor of merely copying the same bytes: `cat` of the input and of the
# produced output (and diagnostics). Best of three runs each. First the
# built-in puzzle, then random lights-out:5x5 boards, a quarter of them
# solvable, each of the others proved unsolvable on stderr.
set -euo pipefail

count=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/bin/toggle-solver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

random_puzzles() {  # $1 puzzles of $2 random 0/1 values, one per line, seed $3 so runs compare
    awk -v n="$1" -v values="$2" -v seed="$3" 'BEGIN {
        srand(seed)
        for (i = 0; i < n; i++) {
            line = int(rand() * 2)
            for (j = 1; j < values; j++) line = line " " int(rand() * 2)
            print line
        }
    }'
}

random_puzzles "$count" 16 20261213 > "$work/puzzles.txt"

# Best wall time of five runs of "$2"; the files named in "$1" (its output)
# are removed before each run, untimed: rewriting a file whose pages are
# still being written back waits for the disk, which would time the machine.
seconds() {
    local best="" start end elapsed outputs=$1
    shift
    for _ in 1 2 3 4 5; do
        (cd "$work" && rm -f $outputs)
        # Read from bash itself: $(date) would start two processes around
        # every run and add their 10 ms or so to its time.
        start=${EPOCHREALTIME/[.,]/}
        "$@"
        end=${EPOCHREALTIME/[.,]/}
        elapsed=$((end - start))
        if [[ -z "$best" || $elapsed -lt $best ]]; then best=$elapsed; fi
    done
    awk -v us="$best" 'BEGIN { printf "%.4f", us / 1e6 }'
}

solve() { "$program" < "$work/puzzles.txt" > "$work/answers.txt"; }
solve_fewest() { "$program" --fewest < "$work/puzzles.txt" > "$work/fewest.txt"; }
copy() { cat "$work/puzzles.txt" "$work/answers.txt" > "$work/copy.txt"; }

cat "$work/puzzles.txt" > /dev/null  # page cache warm for all
solve_s=$(seconds "answers.txt" solve)
fewest_s=$(seconds "fewest.txt" solve_fewest)
copy_s=$(seconds "copy.txt" copy)
in_bytes=$(stat -c %s "$work/puzzles.txt")
out_bytes=$(stat -c %s "$work/answers.txt")

awk -v n="$count" -v s="$solve_s" -v f="$fewest_s" -v c="$copy_s" -v i="$in_bytes" -v o="$out_bytes" 'BEGIN {
    printf "puzzles:                %d (%.1f MB in, %.1f MB out)\n", n, i / 1e6, o / 1e6
    printf "toggle-solver:          %.3f s, %.0f puzzles/s\n", s, n / s
    printf "toggle-solver --fewest: %.3f s, %.0f puzzles/s\n", f, n / f
    printf "cat, same bytes:        %.3f s\n", c
    printf "ratio to the floor:     %.2fx (aim: within 1.5x)\n", s / c
    printf "--fewest to default:    %.2fx (aim: within 1.25x)\n", f / s
}'

random_puzzles "$count" 25 55 > "$work/boards.txt"
board() { "$program" --puzzle lights-out:5x5 < "$work/boards.txt" > "$work/board-answers.txt" 2> "$work/proofs.txt"; }
board_fewest() {
    "$program" --puzzle lights-out:5x5 --fewest < "$work/boards.txt" > "$work/board-fewest.txt" 2> "$work/proofs-fewest.txt"
}
board_copy() { cat "$work/boards.txt" "$work/board-answers.txt" "$work/proofs.txt" > "$work/copy.txt"; }
board_s=$(seconds "board-answers.txt proofs.txt" board)
board_fewest_s=$(seconds "board-fewest.txt proofs-fewest.txt" board_fewest)
board_copy_s=$(seconds "copy.txt" board_copy)
solved=$(grep -c "^1 \|^0 " "$work/board-answers.txt" | head -1)
awk -v n="$count" -v s="$board_s" -v f="$board_fewest_s" -v c="$board_copy_s" \
    -v p="$(wc -l < "$work/proofs.txt")" 'BEGIN {
    printf "\nlights-out:5x5 boards:  %d (%d proved unsolvable)\n", n, p
    printf "toggle-solver:          %.3f s, %.0f boards/s\n", s, n / s
    printf "toggle-solver --fewest: %.3f s, %.0f boards/s\n", f, n / f
    printf "cat, same bytes:        %.3f s (input, output and proofs)\n", c
    printf "ratio to the floor:     %.2fx and %.2fx (aim: under 3x)\n", s / c, f / c
}'
