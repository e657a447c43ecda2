#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace toggle_solver {

// Storage for bytes that are always written before they are read: left
// uninitialised, so a large buffer costs its memory only as it is used, and
// a run that answers one line never touches the rest.
class ByteBuffer {
public:
    explicit ByteBuffer(std::size_t size) : bytes_(uninitialised(size)), size_(size) {}

    [[nodiscard]] char* data() { return bytes_.get(); }
    [[nodiscard]] const char* data() const { return bytes_.get(); }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::span<char> span() { return {bytes_.get(), size_}; }

    // A new, larger buffer; what the old one held is gone.
    void replace_with_size(std::size_t size) {
        bytes_ = uninitialised(size);
        size_ = size;
    }

private:
    // new char[] leaves the bytes as they are (make_unique would zero them;
    // make_unique_for_overwrite is missing from some standard libraries).
    static std::unique_ptr<char[]> uninitialised(std::size_t size) { return std::unique_ptr<char[]>(new char[size]); }

    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

}  // namespace toggle_solver
