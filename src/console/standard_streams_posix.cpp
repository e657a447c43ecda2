#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/standard_streams.hpp"
#include "language/locale_encoding.hpp"
#include "language/locale_language.hpp"

namespace toggle_solver {

namespace {

class DescriptorInput final : public InputSource {
public:
    explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

    std::size_t read(std::span<char> buffer) override {
        for (;;) {
            const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                throw StreamError(StreamFailure::reading_input, std::strerror(errno));
            }
        }
    }

private:
    int descriptor_;
};

class DescriptorOutput final : public OutputSink {
public:
    DescriptorOutput(int descriptor, StreamFailure failure) : descriptor_(descriptor), failure_(failure) {}

    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw StreamError(failure_, std::strerror(errno));
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

private:
    int descriptor_;
    StreamFailure failure_;
};

std::string_view environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

bool separate_destinations(int output, int errors) {
    struct stat output_status {};
    struct stat errors_status {};
    if (::fstat(output, &output_status) != 0 || ::fstat(errors, &errors_status) != 0) {
        return false;
    }
    return output_status.st_dev != errors_status.st_dev || output_status.st_ino != errors_status.st_ino;
}

}  // namespace

StandardStreams open_standard_streams() {
    StandardStreams streams;
    streams.input = std::make_unique<DescriptorInput>(STDIN_FILENO);
    streams.output = std::make_unique<DescriptorOutput>(STDOUT_FILENO, StreamFailure::writing_output);
    streams.errors =
        std::make_unique<DescriptorOutput>(STDERR_FILENO, StreamFailure::writing_diagnostics);
    streams.encoding = encoding_for_locale(environment_value("LC_ALL"),
                                           environment_value("LC_CTYPE"),
                                           environment_value("LANG"));
    streams.errors_encoding = streams.encoding;
    streams.separate_destinations = separate_destinations(STDOUT_FILENO, STDERR_FILENO);
    streams.errors_on_terminal = ::isatty(STDERR_FILENO) == 1;
    streams.language = language_for_locale(environment_value("LC_ALL"),
                                           environment_value("LC_MESSAGES"),
                                           environment_value("LANG"));
    return streams;
}

}  // namespace toggle_solver
