/* The reference point for bench/modular.sh: FLINT's reduced row echelon form
 * (nmod_mat_rref) of the same wiring that toggle-solver eliminates over Z/M.
 * "board R C M" builds the wiring of lights-out:RxC:states=M; "file PATH"
 * reads a puzzle file with a 'states M' line (digits up to 10 states,
 * numbers past that). Prints the best of three times in seconds, not
 * counting the building or the read. FLINT is for this benchmark only. */
#include <flint/nmod_mat.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double seconds_now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static void board(nmod_mat_t wiring, long rows, long columns) {
    const long offsets[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            for (int k = 0; k < 5; ++k) {
                const long tr = r + offsets[k][0], tc = c + offsets[k][1];
                if (tr >= 0 && tr < rows && tc >= 0 && tc < columns) {
                    nmod_mat_entry(wiring, tr * columns + tc, r * columns + c) = 1;
                }
            }
        }
    }
}

static int read_file(const char* path, nmod_mat_t wiring, unsigned long* states) {
    FILE* file = fopen(path, "r");
    if (!file) {
        perror(path);
        return 0;
    }
    long sr = 0, sc = 0, tr = 0, tc = 0;
    char line[256];
    *states = 2;
    while (fgets(line, sizeof line, file)) {
        if (sscanf(line, "switches %ldx%ld", &sr, &sc) == 2 || sscanf(line, "targets %ldx%ld", &tr, &tc) == 2) {
            continue;
        }
        if (sscanf(line, "states %lu", states) == 1) {
            break;
        }
    }
    const long rows = tr * tc, columns = sr * sc;
    nmod_mat_init(wiring, rows, columns, *states);
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            unsigned long value = 0;
            if (*states <= 10) {
                int ch;
                while ((ch = getc(file)) == ' ' || ch == '\n' || ch == '\t') {
                }
                value = (unsigned long)(ch - '0');
            } else if (fscanf(file, "%lu", &value) != 1) {
                return 0;
            }
            nmod_mat_entry(wiring, r, c) = value;
        }
    }
    fclose(file);
    return 1;
}

int main(int argc, char** argv) {
    nmod_mat_t wiring;
    if (argc == 5 && strcmp(argv[1], "board") == 0) {
        const long rows = atol(argv[2]), columns = atol(argv[3]);
        nmod_mat_init(wiring, rows * columns, rows * columns, strtoul(argv[4], NULL, 10));
        board(wiring, rows, columns);
    } else if (argc == 3 && strcmp(argv[1], "file") == 0) {
        unsigned long states = 0;
        if (!read_file(argv[2], wiring, &states)) {
            return 2;
        }
    } else {
        fprintf(stderr, "usage: flint_rref board R C M | file PATH\n");
        return 2;
    }
    double best = 1e9;
    slong rank = 0;
    for (int round = 0; round < 3; ++round) {
        nmod_mat_t copy;
        nmod_mat_init_set(copy, wiring);
        const double start = seconds_now();
        rank = nmod_mat_rref(copy);
        const double elapsed = seconds_now() - start;
        if (elapsed < best) best = elapsed;
        nmod_mat_clear(copy);
    }
    printf("%.4f rank %ld\n", best, (long)rank);
    nmod_mat_clear(wiring);
    return 0;
}
