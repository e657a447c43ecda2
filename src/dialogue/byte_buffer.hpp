#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "solver/large_page_allocator.hpp"

namespace toggle_solver {

// Storage for bytes that are always written before they are read. It comes
// as a matrix's does, zeroed by the system and, from a quarter MiB up, in a
// large page where there is one: a batch run then fills each buffer after
// one page fault rather than 64, and a run that answers one line still
// writes nothing it does not use.
class ByteBuffer {
public:
    explicit ByteBuffer(std::size_t size) : bytes_(allocated(size)), size_(size) {}

    [[nodiscard]] char* data() { return bytes_.get(); }
    [[nodiscard]] const char* data() const { return bytes_.get(); }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::span<char> span() { return {bytes_.get(), size_}; }

    // A new, larger buffer; what the old one held is gone.
    void replace_with_size(std::size_t size) {
        bytes_ = allocated(size);
        size_ = size;
    }

private:
    struct Release {
        std::size_t size;
        void operator()(char* bytes) const { LargePageAllocator<char>().deallocate(bytes, size); }
    };
    static std::unique_ptr<char[], Release> allocated(std::size_t size) {
        return {LargePageAllocator<char>().allocate(size), Release{size}};
    }

    std::unique_ptr<char[], Release> bytes_;
    std::size_t size_;
};

}  // namespace toggle_solver
