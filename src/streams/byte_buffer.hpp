#pragma once

#include <cstddef>
#include <span>

#include "storage/zeroed_array.hpp"

namespace toggle_solver {

// Storage for bytes that are always written before they are read. It comes
// as a matrix's does, zeroed by the system and, from a quarter MiB up, in a
// large page where there is one: a batch run then fills each buffer after
// one page fault rather than 64, and a run that answers one line still
// writes nothing it does not use.
class ByteBuffer {
public:
    explicit ByteBuffer(std::size_t size) : bytes_(size) {}

    [[nodiscard]] char* data() { return bytes_.data(); }
    [[nodiscard]] const char* data() const { return bytes_.data(); }
    [[nodiscard]] std::size_t size() const { return bytes_.size(); }
    [[nodiscard]] std::span<char> span() { return bytes_.span(); }

    // A new, larger buffer; what the old one held is gone.
    void replace_with_size(std::size_t size) { bytes_ = ZeroedArray<char>(size); }

private:
    ZeroedArray<char> bytes_;
};

}  // namespace toggle_solver
