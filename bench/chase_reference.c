/* The reference point for bench/chase.sh: a straightforward light chase of
 * the plus rule on an N x N plane over GF(2), a byte per cell. The presses
 * of the last row are the unknowns; each other press, worked out from the
 * bottom up, is kept as its function of them (N bits and a constant), two
 * rows at a time; the top row's lights give N equations, which M4RI solves;
 * then a chase with the values found gives every press. The targets are a
 * random pattern with a fixed seed, made in memory: the figure has no input
 * or output. Prints the seconds of the chase and the solve, and whether the
 * pattern was solvable. M4RI is for this benchmark only. */
#include <m4ri/m4ri.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double seconds_now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: chase_reference SIDE\n");
        return 2;
    }
    const long n = atol(argv[1]);
    const long words = (n + 63) / 64;
    unsigned char* targets = malloc((size_t)(n * n));
    uint64_t seed = 10000;
    for (long i = 0; i < n * n; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        targets[i] = (unsigned char)(seed >> 63);
    }
    const double start = seconds_now();
    /* forms[k]: the forms of one row, N of them, `words` words each, and a
     * constant byte per cell: three rows in turn. */
    uint64_t* forms[3];
    unsigned char* constants[3];
    for (int k = 0; k < 3; ++k) {
        forms[k] = calloc((size_t)(n * words), sizeof(uint64_t));
        constants[k] = calloc((size_t)n, 1);
    }
    /* The last row: press c is unknown c. */
    for (long c = 0; c < n; ++c) {
        forms[(n - 1) % 3][c * words + c / 64] = 1ULL << (c % 64);
    }
    for (long r = n - 2; r >= 0; --r) {
        uint64_t* f = forms[r % 3];
        unsigned char* k = constants[r % 3];
        const uint64_t* below = forms[(r + 1) % 3];
        const unsigned char* kb = constants[(r + 1) % 3];
        const uint64_t* below2 = r + 2 < n ? forms[(r + 2) % 3] : NULL;
        const unsigned char* kb2 = r + 2 < n ? constants[(r + 2) % 3] : NULL;
        for (long c = 0; c < n; ++c) {
            uint64_t* out = f + c * words;
            unsigned char value = targets[(r + 1) * n + c] ^ kb[c];
            memcpy(out, below + c * words, (size_t)words * sizeof(uint64_t));
            if (c > 0) {
                for (long w = 0; w < words; ++w) out[w] ^= below[(c - 1) * words + w];
                value ^= kb[c - 1];
            }
            if (c + 1 < n) {
                for (long w = 0; w < words; ++w) out[w] ^= below[(c + 1) * words + w];
                value ^= kb[c + 1];
            }
            if (below2) {
                for (long w = 0; w < words; ++w) out[w] ^= below2[c * words + w];
                value ^= kb2[c];
            }
            k[c] = value;
        }
    }
    /* The top row's lights: A u = targets + constants. */
    mzd_t* a = mzd_init((rci_t)n, (rci_t)n);
    mzd_t* b = mzd_init((rci_t)n, 1);
    const uint64_t* top = forms[0];
    const unsigned char* kt = constants[0];
    const uint64_t* second = n > 1 ? forms[1] : NULL;
    const unsigned char* ks = n > 1 ? constants[1] : NULL;
    uint64_t* row = calloc((size_t)words, sizeof(uint64_t));
    for (long c = 0; c < n; ++c) {
        unsigned char value = targets[c] ^ kt[c];
        memcpy(row, top + c * words, (size_t)words * sizeof(uint64_t));
        if (c > 0) { for (long w = 0; w < words; ++w) row[w] ^= top[(c - 1) * words + w]; value ^= kt[c - 1]; }
        if (c + 1 < n) { for (long w = 0; w < words; ++w) row[w] ^= top[(c + 1) * words + w]; value ^= kt[c + 1]; }
        if (second) { for (long w = 0; w < words; ++w) row[w] ^= second[c * words + w]; value ^= ks[c]; }
        for (long j = 0; j < n; ++j) {
            mzd_write_bit(a, (rci_t)c, (rci_t)j, (int)((row[j / 64] >> (j % 64)) & 1));
        }
        mzd_write_bit(b, (rci_t)c, 0, value);
    }
    const double chased = seconds_now();
    const int solvable = mzd_solve_left(a, b, 0, 1) == 0;
    /* The chase with the values found, a byte per press. */
    unsigned char* presses = calloc((size_t)(n * n), 1);
    if (solvable) {
        for (long c = 0; c < n; ++c) presses[(n - 1) * n + c] = (unsigned char)mzd_read_bit(b, (rci_t)c, 0);
        for (long r = n - 2; r >= 0; --r) {
            for (long c = 0; c < n; ++c) {
                unsigned char v = targets[(r + 1) * n + c] ^ presses[(r + 1) * n + c];
                if (c > 0) v ^= presses[(r + 1) * n + c - 1];
                if (c + 1 < n) v ^= presses[(r + 1) * n + c + 1];
                if (r + 2 < n) v ^= presses[(r + 2) * n + c];
                presses[r * n + c] = v;
            }
        }
    }
    const double end = seconds_now();
    printf("%.3f %.3f %s\n", end - start, chased - start, solvable ? "solvable" : "unsolvable");
    return 0;
}
