#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "storage/zeroed_pages.hpp"

#if TOGGLE_SOLVER_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace toggle_solver {

// An array of plain values (all-zero bytes being the value 0) whose new
// elements are zero without being written: the storage comes zeroed from
// zeroed_pages, so that a large array costs memory only where it is written
// and no time to clear. It grows at its end and never shrinks; growing past
// its capacity moves it, as a vector would.
//
// Under AddressSanitizer the room past the elements is marked unusable, so
// a read past the end is caught even where the capacity goes further.
template <typename T>
class ZeroedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "ZeroedArray holds plain values only");

public:
    ZeroedArray() = default;
    // `size` elements, all zero.
    explicit ZeroedArray(std::size_t size) : ZeroedArray(Room{size}) { resize_within(size); }

    // No elements yet, room for `capacity` of them.
    [[nodiscard]] static ZeroedArray with_capacity(std::size_t capacity) { return ZeroedArray(Room{capacity}); }

    ZeroedArray(const ZeroedArray& other) : ZeroedArray(Room{other.size_}) {
        resize_within(other.size_);
        if (size_ != 0) {
            std::memcpy(data_, other.data_, size_ * sizeof(T));
        }
    }
    ZeroedArray(ZeroedArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    ZeroedArray& operator=(const ZeroedArray& other) {
        if (this != &other) {
            *this = ZeroedArray(other);
        }
        return *this;
    }
    ZeroedArray& operator=(ZeroedArray&& other) noexcept {
        if (this != &other) {
            release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    ~ZeroedArray() { release(); }

    [[nodiscard]] T* data() { return data_; }
    [[nodiscard]] const T* data() const { return data_; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::size_t capacity() const { return capacity_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }

    [[nodiscard]] T& operator[](std::size_t i) { return data_[i]; }
    [[nodiscard]] const T& operator[](std::size_t i) const { return data_[i]; }
    [[nodiscard]] T* begin() { return data_; }
    [[nodiscard]] T* end() { return data_ + size_; }
    [[nodiscard]] const T* begin() const { return data_; }
    [[nodiscard]] const T* end() const { return data_ + size_; }
    [[nodiscard]] std::span<T> span() { return {data_, size_}; }
    [[nodiscard]] std::span<const T> span() const { return {data_, size_}; }

    // To `size` elements at least, the new ones zero.
    void grow_to(std::size_t size) {
        if (size <= size_) {
            return;
        }
        if (size > capacity_) {
            move_to_room(std::max(size, next_capacity()));
        }
        resize_within(size);
    }

    void push_back(const T& value) {
        if (size_ == capacity_) {
            const T kept = value;  // it may live in the storage that moves
            move_to_room(next_capacity());
            resize_within(size_ + 1);
            data_[size_ - 1] = kept;
            return;
        }
        resize_within(size_ + 1);
        data_[size_ - 1] = value;
    }

    friend bool operator==(const ZeroedArray& a, const ZeroedArray& b) {
        return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_ * sizeof(T)) == 0);
    }

private:
    struct Room {
        std::size_t capacity;
    };
    explicit ZeroedArray(Room room) : capacity_(room.capacity) {
        if (capacity_ != 0) {
            if (capacity_ > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
                throw std::bad_alloc();
            }
            data_ = static_cast<T*>(zeroed_pages::allocate(capacity_ * sizeof(T)));
            annotate(capacity_, 0);
        }
    }

    [[nodiscard]] std::size_t next_capacity() const {
        return capacity_ < 16 ? 16 : capacity_ > std::numeric_limits<std::size_t>::max() / 2 ? capacity_ + 1
                                                                                              : 2 * capacity_;
    }

    void move_to_room(std::size_t capacity) {
        ZeroedArray moved{Room{capacity}};
        moved.resize_within(size_);
        if (size_ != 0) {
            std::memcpy(moved.data_, data_, size_ * sizeof(T));
        }
        *this = std::move(moved);
    }

    // Within the capacity: no element is written.
    void resize_within(std::size_t size) {
        annotate(size_, size);
        size_ = size;
    }

    void release() noexcept {
        if (data_ != nullptr) {
            annotate(size_, capacity_);
            zeroed_pages::release(data_, capacity_ * sizeof(T));
            data_ = nullptr;
        }
    }

    // The sanitizer's view of which elements are in use: [0, to) of the
    // capacity, where it was [0, from).
    void annotate([[maybe_unused]] std::size_t from, [[maybe_unused]] std::size_t to) const noexcept {
#if TOGGLE_SOLVER_ADDRESS_SANITIZER
        if (data_ != nullptr && from != to) {
            __sanitizer_annotate_contiguous_container(data_, data_ + capacity_, data_ + from, data_ + to);
        }
#endif
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace toggle_solver
