#!/usr/bin/env bash
# Peak memory (maximum resident set size) of a batch run, for 1,000 and for
# 1,000,000 puzzles mixing good and bad input, and for one gigabyte without
# any whitespace. Memory must not grow with the input.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target toggle-solver >/dev/null
program="$root/build/default/bin/toggle-solver"
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mixed_batch() {  # $1 puzzles: mostly valid, some values outside 0/1, some bad tokens
    awk -v n="$1" 'BEGIN {
        srand(7)
        for (i = 0; i < n; i++) {
            line = ""
            for (j = 0; j < 16; j++) {
                r = rand()
                v = r < 0.98 ? int(rand() * 2) : (r < 0.99 ? "2" : "x1")
                line = line (j ? " " : "") v
            }
            print line
        }
    }'
}

peak_kb() {  # peak RSS in KiB of the program reading file $1
    /usr/bin/time -f "%M" "$program" < "$1" > /dev/null 2> "$work/stderr" || true
    tail -n 1 "$work/stderr"
}

mixed_batch 1000 > "$work/small.txt"
mixed_batch 1000000 > "$work/large.txt"
head -c 1000000000 /dev/zero | tr '\0' '7' > "$work/gigabyte.txt"

printf "%-36s %s\n" "input" "peak RSS"
printf "%-36s %s KiB\n" "1,000 mixed puzzles" "$(peak_kb "$work/small.txt")"
printf "%-36s %s KiB\n" "1,000,000 mixed puzzles" "$(peak_kb "$work/large.txt")"
printf "%-36s %s KiB\n" "1 GB token without whitespace" "$(peak_kb "$work/gigabyte.txt")"
