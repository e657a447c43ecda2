/* One puzzle of COUNT random values below STATES, a fixed seed, on stdout,
 * for bench/chase.sh: awk takes minutes over 10^8 values. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: random_values COUNT STATES\n");
        return 2;
    }
    const long long count = atoll(argv[1]);
    const unsigned states = (unsigned)atoi(argv[2]);
    uint64_t seed = 128;
    static char line[1 << 16];
    size_t used = 0;
    for (long long i = 0; i < count; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        unsigned value = (unsigned)((seed >> 33) % states);
        used += (size_t)snprintf(line + used, sizeof line - used, i + 1 < count ? "%u " : "%u\n", value);
        if (used > sizeof line - 16) {
            fwrite(line, 1, used, stdout);
            used = 0;
        }
    }
    fwrite(line, 1, used, stdout);
    return 0;
}
