#!/usr/bin/env bash
# Start-up cost: the program run on empty input, which builds its answer table
# and exits, with the default answers and with --fewest. Prints the mean wall
# time of N runs (default 500) and the instructions of one run (callgrind,
# repeatable whatever else the machine is doing).
set -euo pipefail

runs=${1:-500}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program="$root/build/release/bin/toggle-solver"

mean_ms() {  # mean wall time in ms of $runs runs of the program with "$@"
    local start end
    start=${EPOCHREALTIME/[.,]/}
    for ((i = 0; i < runs; i++)); do
        "$program" "$@" < /dev/null > /dev/null
    done
    end=${EPOCHREALTIME/[.,]/}
    awk -v us="$((end - start))" -v n="$runs" 'BEGIN { printf "%.2f", us / n / 1e3 }'
}

instructions() {  # instructions of one run, counted by callgrind
    if ! command -v valgrind >/dev/null; then
        echo "n/a"
        return
    fi
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$@" < /dev/null 2> "$out" > /dev/null
    awk '/Collected/ { print $NF }' "$out"
    rm -f "$out"
}

printf "%-24s %10s %16s\n" "" "mean (ms)" "instructions"
printf "%-24s %10s %16s\n" "toggle-solver" "$(mean_ms)" "$(instructions)"
printf "%-24s %10s %16s\n" "toggle-solver --fewest" "$(mean_ms --fewest)" "$(instructions --fewest)"
printf "%-24s %10s %16s\n" "toggle-solver --version" "$(mean_ms --version)" "$(instructions --version)"
