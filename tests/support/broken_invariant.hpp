#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace test_support {

// For the fuzz targets: says which invariant failed and on what, then aborts,
// which libFuzzer records as a finding.
[[noreturn]] inline void broken(const char* invariant, std::string_view detail) {
    std::fprintf(stderr, "invariant broken: %s\n--- detail ---\n%.*s\n", invariant, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

}  // namespace test_support
