#!/usr/bin/env bash
# Bound lines of the largest boards, counted alone (bench/bound_line_bench.cpp):
# 2^(16,384^2), 2^(23,170^2) and 2^(32,768^2) by default; SWITCHES="n ..."
# sets the exponents (2^32, 65,536 a side, whose last square goes by
# halves: about 1.9 GiB and 18 s). Each with its time, the estimate the
# dialogue refuses by, and its peak memory.
# Builds in build/bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOGGLE_SOLVER_BUILD_TESTS=OFF \
    -DTOGGLE_SOLVER_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target bound_line_bench >/dev/null
for switches in ${SWITCHES:-268435456 536848900 1073741824}; do
    /usr/bin/time -f "  peak memory: %M KiB" build/bench/bin/bound_line_bench "$switches" "${STATES:-2}"
done
