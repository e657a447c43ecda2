#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "streams/byte_streams.hpp"

namespace toggle_solver {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file named on the command line, read as plain bytes.
class FileInput final : public InputSource {
public:
    // Throws StreamError (reading_input) with the system's reason.
    explicit FileInput(const std::string& path);
    std::size_t read(std::span<char> buffer) override;

private:
    std::unique_ptr<std::FILE, FileCloser> file_;
};

// A file named on the command line, created or emptied, written as plain bytes.
class FileOutput final : public OutputSink {
public:
    // Throws StreamError (writing_output) with the system's reason.
    explicit FileOutput(const std::string& path);
    void write(std::string_view bytes) override;
    // Throws StreamError if what was written could not all reach the file.
    void close();

private:
    std::unique_ptr<std::FILE, FileCloser> file_;
};

}  // namespace toggle_solver
