#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "storage/zeroed_array.hpp"
#include "storage/zeroed_pages.hpp"

namespace toggle_solver {

// A sequence that only grows at its end, kept in chunks that double in size
// up to a large page each: appending never copies what is there, and a log
// of millions of entries comes in few page faults rather than one per 4 KiB.
template <typename T>
class ChunkedSequence {
public:
    void push_back(const T& value) {
        if (chunks_.empty() || chunks_.back().size() == chunks_.back().capacity()) {
            const std::size_t last = chunks_.empty() ? 0 : chunks_.back().capacity();
            chunks_.push_back(ZeroedArray<T>::with_capacity(std::clamp(2 * last, first_chunk, largest_chunk)));
        }
        chunks_.back().push_back(value);
        ++size_;
    }

    [[nodiscard]] std::size_t size() const { return size_; }

    template <typename Visit>
    void for_each(Visit visit) const {
        for (const auto& chunk : chunks_) {
            for (const T& value : chunk) {
                visit(value);
            }
        }
    }

    template <typename Visit>
    void for_each_backward(Visit visit) const {
        for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
            for (const T* value = chunk->end(); value != chunk->begin();) {
                visit(*--value);
            }
        }
    }

private:
    static constexpr std::size_t first_chunk = 256;
    static constexpr std::size_t largest_chunk =
        std::max<std::size_t>(first_chunk, zeroed_pages::large_page / sizeof(T));

    std::vector<ZeroedArray<T>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace toggle_solver
