#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace toggle_solver {

// Storage for big matrices. A board of 16,384 switches takes two 32 MiB
// matrices, and faulting them in 4 KiB pages costs more than eliminating
// them; on Linux such blocks are aligned for, and asked to use, 2 MiB pages.
// Elsewhere, and for small blocks, it is plain operator new.
template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    explicit LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    static constexpr std::size_t large_page = std::size_t{2} << 20;

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
#if defined(__linux__)
        if (bytes >= 2 * large_page) {
            const std::size_t rounded = (bytes + large_page - 1) / large_page * large_page;
            void* block = std::aligned_alloc(large_page, rounded);
            if (block == nullptr) {
                throw std::bad_alloc();
            }
            ::madvise(block, rounded, MADV_HUGEPAGE);
            return static_cast<T*>(block);
        }
#endif
        return static_cast<T*>(::operator new(bytes));
    }

    void deallocate(T* block, std::size_t count) noexcept {
#if defined(__linux__)
        if (count * sizeof(T) >= 2 * large_page) {
            std::free(block);
            return;
        }
#endif
        ::operator delete(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace toggle_solver
