#pragma once

#include <cstddef>

// Whether AddressSanitizer instruments this build: GCC says so with a macro,
// clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TOGGLE_SOLVER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOGGLE_SOLVER_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(TOGGLE_SOLVER_ADDRESS_SANITIZER)
#define TOGGLE_SOLVER_ADDRESS_SANITIZER 0
#endif

namespace toggle_solver {

// Memory that reads as zero until written, so that storage costs only what
// is written (a puzzle file that fails in its first row never touches the
// rest of its matrix) and nothing is written just to clear it. A board of
// 16,384 switches takes two 32 MiB matrices, and faulting them in 4 KiB
// pages costs more than eliminating them: on Linux, blocks from an eighth of
// a large page up are mapped aligned for, and asked to use, 2 MiB pages.
//
// Under AddressSanitizer every block comes from the ordinary allocator
// instead, so that the sanitizer guards its ends like any other.
namespace zeroed_pages {

inline constexpr std::size_t large_page = std::size_t{2} << 20;
// From here up, one large page costs less to fault in than the small ones
// it replaces.
inline constexpr std::size_t large_block = large_page / 8;

// At least one byte's worth of block; throws std::bad_alloc.
[[nodiscard]] void* allocate(std::size_t bytes);
// `bytes` as given to allocate().
void release(void* block, std::size_t bytes) noexcept;

}  // namespace zeroed_pages

}  // namespace toggle_solver
