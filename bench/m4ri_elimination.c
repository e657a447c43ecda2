/* The reference point for bench/scale.sh: M4RI's echelon form of the same
 * wiring that toggle-solver eliminates, read from a puzzle file (comments,
 * headers and spaces skipped). Prints the best of three elimination times in
 * seconds, not counting the read. M4RI is for this benchmark only. */
#include <m4ri/m4ri.h>
#include <stdio.h>
#include <time.h>

static double seconds_now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: m4ri_elimination PUZZLE_FILE\n");
        return 2;
    }
    FILE* file = fopen(argv[1], "r");
    if (!file) {
        perror(argv[1]);
        return 2;
    }
    int sr = 0, sc = 0, tr = 0, tc = 0;
    char line[64];
    /* The files that --show-puzzle writes: three comment lines, two headers. */
    int headers = 0;
    while (headers < 2 && fgets(line, sizeof line, file)) {
        if (sscanf(line, "switches %dx%d", &sr, &sc) == 2 || sscanf(line, "targets %dx%d", &tr, &tc) == 2) {
            ++headers;
        }
    }
    const rci_t rows = tr * tc, columns = sr * sc;
    mzd_t* wiring = mzd_init(rows, columns);
    rci_t row = 0, column = 0;
    int c;
    int in_comment = 0;
    while ((c = getc(file)) != EOF && row < rows) {
        if (c == '#') in_comment = 1;
        if (c == '\n') {
            in_comment = 0;
            if (column > 0) { ++row; column = 0; }
            continue;
        }
        if (in_comment) continue;
        if (c == '0' || c == '1') mzd_write_bit(wiring, row, column++, c == '1');
    }
    fclose(file);
    double best = 1e30;
    rci_t rank = 0;
    for (int round = 0; round < 3; ++round) {
        mzd_t* copy = mzd_copy(NULL, wiring);
        const double start = seconds_now();
        rank = mzd_echelonize(copy, 0);
        const double elapsed = seconds_now() - start;
        if (elapsed < best) best = elapsed;
        mzd_free(copy);
    }
    printf("%.4f %d\n", best, (int)rank);
    mzd_free(wiring);
    return 0;
}
