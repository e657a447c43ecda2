#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace toggle_solver {

// Storage for bit matrices: always handed out zeroed, so that a matrix costs
// memory only where it is written (a puzzle file that fails in its first row
// never touches the rest), and elements are not written again on
// construction. A board of 16,384 switches takes two 32 MiB matrices, and
// faulting them in 4 KiB pages costs more than eliminating them; on Linux
// such blocks are mapped aligned for, and asked to use, 2 MiB pages.
template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    explicit LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    static constexpr std::size_t large_page = std::size_t{2} << 20;
    // From an eighth of a large page up, one large page costs less to fault
    // in than the small ones it replaces.
    static constexpr std::size_t large_threshold = large_page / 8;

    T* allocate(std::size_t count) {
#if defined(__linux__)
        if (count * sizeof(T) >= large_threshold) {
            return static_cast<T*>(map_aligned(rounded(count * sizeof(T))));
        }
#endif
        void* block = std::calloc(count == 0 ? 1 : count, sizeof(T));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }

    void deallocate(T* block, [[maybe_unused]] std::size_t count) noexcept {
#if defined(__linux__)
        if (count * sizeof(T) >= large_threshold) {
            ::munmap(block, rounded(count * sizeof(T)));
            return;
        }
#endif
        std::free(block);
    }

    // The memory is zero already: value-initialization writes nothing.
    template <typename U>
    void construct(U* /*at*/) noexcept {}
    template <typename U, typename... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(static_cast<Arguments&&>(arguments)...);
    }

    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }

private:
    [[maybe_unused]] static std::size_t rounded(std::size_t bytes) { return (bytes + large_page - 1) / large_page * large_page; }

#if defined(__linux__)
    // Anonymous memory reads as zero until written. Map a page more than
    // asked, then give back the ends outside the aligned middle.
    static void* map_aligned(std::size_t bytes) {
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
};

}  // namespace toggle_solver
