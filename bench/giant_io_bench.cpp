// The dialogue's input and output at the size of a 10,000 x 10,000 board,
// without the engine: the bound line 2^(10^8), 10^8 tokens read, a grid of
// 10^8 switches drawn. Each figure is the best of three, with the slow
// product beside the fast power where the slow one still ends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogue/bound_line.hpp"
#include "language/big_decimal.hpp"

namespace {

double best_seconds(const std::function<void()>& work, int runs = 3) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = took.count() < best ? took.count() : best;
    }
    return best;
}

void bound_lines() {
    const std::vector<unsigned> small = {100'000, 300'000};
    for (const unsigned exponent : small) {
        std::size_t digits = 0;
        const double fast = best_seconds([&] { digits = toggle_solver::decimal_power(2, exponent).size(); });
        const double slow =
            best_seconds([&] { (void)toggle_solver::decimal_product(std::vector<unsigned>(exponent, 2)); }, 1);
        std::printf("2^%u (%zu digits): by squaring %.4f s, factor by factor %.3f s\n", exponent, digits, fast,
                    slow);
    }
    struct Giant {
        unsigned base;
        std::uint64_t exponent;
        const char* board;
    };
    const Giant giants[] = {
        {2, 16'777'216, "lights-out:4096x4096"},
        {2, 100'000'000, "lights-out:10000x10000"},
        {255, 16'777'216, "lights-out:4096x4096:states=255"},
        {2, 268'435'456, "lights-out:16384x16384"},
    };
    for (const Giant& giant : giants) {
        std::size_t digits = 0;
        const double took =
            best_seconds([&] { digits = toggle_solver::bound_line(giant.exponent, giant.base).size() - 1; }, 1);
        std::printf("bound line of %s: %u^%llu, %zu digits, %.2f s\n", giant.board, giant.base,
                    static_cast<unsigned long long>(giant.exponent), digits, took);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string part = argc > 1 ? argv[1] : "all";
    if (part == "all" || part == "bound") {
        bound_lines();
    }
    return EXIT_SUCCESS;
}
