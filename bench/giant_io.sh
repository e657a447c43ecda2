#!/usr/bin/env bash
# The dialogue's input and output at the size of a 10,000 x 10,000 board,
# measured on the program's own parts (bench/giant_io_bench.cpp): the bound
# line by squaring beside the product factor by factor, the token and
# compact readers over 10^8 values, and the answer grid drawn for 10^8
# switches, with the peak memory of each. Builds in build/bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOGGLE_SOLVER_BUILD_TESTS=OFF \
    -DTOGGLE_SOLVER_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target giant_io_bench >/dev/null
for part in "$@"; do
    /usr/bin/time -f "  peak memory: %M KiB" build/bench/bin/giant_io_bench "$part"
done
if [ $# -eq 0 ]; then
    for part in bound read write; do
        /usr/bin/time -f "  peak memory: %M KiB" build/bench/bin/giant_io_bench "$part"
    done
fi
