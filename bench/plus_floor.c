/* The floor of any chasing solver of the plus rule on two states, for
 * bench/polynomial_floor.sh: read a PBM (P4) of targets a row at a time,
 * chase once from a first row of no presses (row r + 1's presses clear row
 * r's lights), and write the presses as a PBM, a row at a time. No system is
 * solved, so the presses are an answer only where the last row comes out
 * clear; what it costs is what every chasing solver must spend at least.
 *
 * A PGM (P5) of M states is chased the same way a byte a cell, modulo M.
 *
 *   plus_floor chase TARGETS.pbm|pgm PRESSES.pbm|pgm
 *   plus_floor make SIDE plane|torus TARGETS.pbm   (random presses, pressed:
 *                                                  targets that have answers)
 *   plus_floor make-gray SIDE STATES TARGETS.pgm   (the same on a plane of
 *                                                  STATES states)
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A row as big-endian 64-bit words, the first cell the top bit. */
typedef struct {
    size_t side, words, bytes;
    uint64_t last_mask;
} Shape;

static void load(const Shape* s, const unsigned char* bytes, uint64_t* row) {
    memset(row, 0, s->words * 8);
    for (size_t i = 0; i < s->bytes; ++i) {
        row[i / 8] |= (uint64_t)bytes[i] << (56 - 8 * (i % 8));
    }
}

static void store(const Shape* s, const uint64_t* row, unsigned char* bytes) {
    for (size_t i = 0; i < s->bytes; ++i) {
        bytes[i] = (unsigned char)(row[i / 8] >> (56 - 8 * (i % 8)));
    }
}

/* out ^= x with its left and right neighbours (T x), around when `ring`. */
static void add_t(const Shape* s, const uint64_t* x, uint64_t* out, int ring) {
    const size_t n = s->words;
    for (size_t k = 0; k < n; ++k) {
        const uint64_t left = (x[k] >> 1) | (k > 0 ? x[k - 1] << 63 : 0);
        const uint64_t right = (x[k] << 1) | (k + 1 < n ? x[k + 1] >> 63 : 0);
        out[k] ^= x[k] ^ left ^ right;
    }
    out[n - 1] &= s->last_mask;
    if (ring) {
        const size_t last = s->side - 1;
        const uint64_t first_bit = x[0] >> 63;
        const uint64_t last_bit = (x[last / 64] >> (63 - last % 64)) & 1U;
        out[0] ^= last_bit << 63;
        out[last / 64] ^= first_bit << (63 - last % 64);
    }
}

static Shape shape_of(size_t side) {
    Shape s;
    s.side = side;
    s.words = (side + 63) / 64;
    s.bytes = (side + 7) / 8;
    s.last_mask = side % 64 == 0 ? ~(uint64_t)0 : ~(~(uint64_t)0 >> (side % 64));
    return s;
}

/* x_(r+1) = t_r - (T x_r + x_(r-1)) modulo M, a byte a cell. */
static int chase_gray(FILE* in, FILE* out, size_t columns, size_t rows, unsigned states) {
    unsigned char* rows3 = calloc(3 * columns, 1);
    unsigned char* lights = malloc(columns);
    unsigned char *before = rows3, *now = rows3 + columns, *next = rows3 + 2 * columns;
    fprintf(out, "P5\n%zu %zu\n%u\n", columns, rows, states - 1);
    for (size_t r = 0; r < rows; ++r) {
        fwrite(now, 1, columns, out);
        if (fread(lights, 1, columns, in) != columns) {
            fprintf(stderr, "plus_floor: the image ends early\n");
            return 1;
        }
        for (size_t c = 0; c < columns; ++c) {
            const unsigned sum = now[c] + before[c] + (c > 0 ? now[c - 1] : 0) + (c + 1 < columns ? now[c + 1] : 0);
            next[c] = (unsigned char)((lights[c] + 4 * states - sum) % states);
        }
        unsigned char* spare = before;
        before = now;
        now = next;
        next = spare;
    }
    fclose(in);
    return fclose(out) == 0 ? 0 : 1;
}

static int chase(const char* in_path, const char* out_path) {
    FILE* in = fopen(in_path, "rb");
    FILE* out = fopen(out_path, "wb");
    size_t columns = 0, rows = 0;
    unsigned maxval = 0;
    char kind = 0;
    if (!in || !out || fscanf(in, "P%c %zu %zu", &kind, &columns, &rows) != 3 ||
        (kind == '5' && fscanf(in, "%u", &maxval) != 1) || (kind != '4' && kind != '5') || fgetc(in) == EOF) {
        fprintf(stderr, "plus_floor: cannot read %s\n", in_path);
        return 1;
    }
    if (kind == '5') {
        return chase_gray(in, out, columns, rows, maxval + 1);
    }
    const Shape s = shape_of(columns);
    unsigned char* bytes = malloc(s.bytes);
    uint64_t* before = calloc(s.words, 8); /* x_(r-1) */
    uint64_t* now = calloc(s.words, 8);    /* x_r */
    uint64_t* next = calloc(s.words, 8);
    uint64_t* lights = calloc(s.words, 8);
    fprintf(out, "P4\n%zu %zu\n", columns, rows);
    for (size_t r = 0; r < rows; ++r) {
        store(&s, now, bytes);
        fwrite(bytes, 1, s.bytes, out);
        if (fread(bytes, 1, s.bytes, in) != s.bytes) {
            fprintf(stderr, "plus_floor: %s ends early\n", in_path);
            return 1;
        }
        load(&s, bytes, lights);
        /* x_(r+1) = t_r + T x_r + x_(r-1) */
        for (size_t k = 0; k < s.words; ++k) {
            next[k] = before[k] ^ lights[k];
        }
        add_t(&s, now, next, 0);
        uint64_t* spare = before;
        before = now;
        now = next;
        next = spare;
    }
    fclose(in);
    return fclose(out) == 0 ? 0 : 1;
}

static int make(size_t side, int torus, const char* out_path) {
    FILE* out = fopen(out_path, "wb");
    if (!out) {
        return 1;
    }
    const Shape s = shape_of(side);
    uint64_t* rows[3];
    uint64_t *first = calloc(s.words, 8), *second = calloc(s.words, 8), *lights = calloc(s.words, 8);
    unsigned char* bytes = malloc(s.bytes);
    uint64_t seed = 36;
    for (int i = 0; i < 3; ++i) {
        rows[i] = calloc(s.words, 8);
    }
#define RANDOM_ROW(row)                                                              \
    for (size_t k = 0; k < s.words; ++k) {                                           \
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;               \
        (row)[k] = (seed ^ (seed >> 29)) & (k + 1 < s.words ? ~(uint64_t)0 : s.last_mask); \
    }
    RANDOM_ROW(rows[1]);
    if (torus) {
        RANDOM_ROW(rows[2]);
        memcpy(first, rows[1], s.words * 8);
        memcpy(second, rows[2], s.words * 8);
        /* the row above the first is the last: drawn at the end, so the
         * chase of rows runs once and the first row's lights wait for it. */
    }
    fprintf(out, "P4\n%zu %zu\n", side, side);
    /* Row r's lights: T x_r + x_(r-1) + x_(r+1); rows[0..2] = x_(r-1), x_r, x_(r+1). */
    long first_row_at = -1;
    for (size_t r = 0; r < side; ++r) {
        if (r + 1 < side) {
            if (!(torus && r == 0)) {
                RANDOM_ROW(rows[2]);
            }
        } else if (torus) {
            memcpy(rows[2], first, s.words * 8);
        } else {
            memset(rows[2], 0, s.words * 8);
        }
        for (size_t k = 0; k < s.words; ++k) {
            lights[k] = rows[0][k] ^ rows[2][k];
        }
        add_t(&s, rows[1], lights, torus);
        if (torus && r == 0) {
            first_row_at = ftell(out);
        }
        store(&s, lights, bytes);
        fwrite(bytes, 1, s.bytes, out);
        uint64_t* spare = rows[0];
        rows[0] = rows[1];
        rows[1] = rows[2];
        rows[2] = spare;
    }
    if (torus) {
        /* The first row again, now that the last is known (rows[0]). */
        for (size_t k = 0; k < s.words; ++k) {
            lights[k] = rows[0][k] ^ second[k];
        }
        add_t(&s, first, lights, 1);
        store(&s, lights, bytes);
        fseek(out, first_row_at, SEEK_SET);
        fwrite(bytes, 1, s.bytes, out);
    }
    return fclose(out) == 0 ? 0 : 1;
}

/* Random presses on a plane of `states` states, pressed: row r's lights
 * are x_r + its neighbours in the row + x_(r-1) + x_(r+1), modulo M. */
static int make_gray(size_t side, unsigned states, const char* out_path) {
    FILE* out = fopen(out_path, "wb");
    if (!out || states < 3 || states > 256) {
        return 1;
    }
    unsigned char* rows3 = calloc(3 * side, 1);
    unsigned char* lights = malloc(side);
    unsigned char *above = rows3, *row = rows3 + side, *below = rows3 + 2 * side;
    uint64_t seed = 36;
    for (size_t c = 0; c < side; ++c) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        row[c] = (unsigned char)((seed >> 33) % states);
    }
    fprintf(out, "P5\n%zu %zu\n%u\n", side, side, states - 1);
    for (size_t r = 0; r < side; ++r) {
        for (size_t c = 0; c < side; ++c) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            below[c] = r + 1 < side ? (unsigned char)((seed >> 33) % states) : 0;
        }
        for (size_t c = 0; c < side; ++c) {
            const unsigned sum = row[c] + above[c] + below[c] + (c > 0 ? row[c - 1] : 0) + (c + 1 < side ? row[c + 1] : 0);
            lights[c] = (unsigned char)(sum % states);
        }
        fwrite(lights, 1, side, out);
        unsigned char* spare = above;
        above = row;
        row = below;
        below = spare;
    }
    return fclose(out) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 4 && strcmp(argv[1], "chase") == 0) {
        return chase(argv[2], argv[3]);
    }
    if (argc == 5 && strcmp(argv[1], "make") == 0) {
        return make((size_t)atoll(argv[2]), strcmp(argv[3], "torus") == 0, argv[4]);
    }
    if (argc == 5 && strcmp(argv[1], "make-gray") == 0) {
        return make_gray((size_t)atoll(argv[2]), (unsigned)atoi(argv[3]), argv[4]);
    }
    fprintf(stderr,
            "usage: plus_floor chase TARGETS PRESSES | make SIDE plane|torus TARGETS.pbm"
            " | make-gray SIDE STATES TARGETS.pgm\n");
    return 2;
}
