#include "storage/zeroed_pages.hpp"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__) && !TOGGLE_SOLVER_ADDRESS_SANITIZER
#include <sys/mman.h>
#define TOGGLE_SOLVER_MAPS_LARGE_BLOCKS 1
#else
#define TOGGLE_SOLVER_MAPS_LARGE_BLOCKS 0
#endif

namespace toggle_solver::zeroed_pages {

namespace {

#if TOGGLE_SOLVER_MAPS_LARGE_BLOCKS
std::size_t rounded(std::size_t bytes) {
    return (bytes + large_page - 1) / large_page * large_page;
}

// Anonymous memory reads as zero until written. Map a page more than asked,
// then give back the ends outside the aligned middle.
void* map_aligned(std::size_t bytes) {
    const std::size_t padded = bytes + large_page;
    void* mapped = ::mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + large_page - 1) / large_page * large_page;
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + padded;
    if (end > aligned + bytes) {
        ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    }
    void* const block = reinterpret_cast<void*>(aligned);
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}
#endif

}  // namespace

void* allocate(std::size_t bytes) {
#if TOGGLE_SOLVER_MAPS_LARGE_BLOCKS
    if (bytes >= large_block) {
        if (bytes > SIZE_MAX / 2) {
            throw std::bad_alloc();  // rounding up would wrap
        }
        return map_aligned(rounded(bytes));
    }
#endif
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void release(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
#if TOGGLE_SOLVER_MAPS_LARGE_BLOCKS
    if (bytes >= large_block) {
        ::munmap(block, rounded(bytes));
        return;
    }
#endif
    std::free(block);
}

}  // namespace toggle_solver::zeroed_pages
