// Reading a child's output pipe line by line through a buffer of 8 KiB.
// Lines come as raw bytes without their "\n" or "\r\n"; a line longer than
// the cap keeps its first bytes and the rest up to its line feed is dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qorvel {

class PipeReader {
public:
    static constexpr std::size_t buffer_bytes = 8192;
    static constexpr std::size_t line_cap = 16u << 20;

    explicit PipeReader(int fd) : fd_(fd), buffer_(buffer_bytes) {}

    // The next line; none at the end of the output or on a read error (the
    // last line without a line feed still comes first).
    std::optional<std::string> next_line();
    bool failed() const { return failed_; }

private:
    bool fill();

    int fd_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool done_ = false, failed_ = false;
};

}  // namespace qorvel
