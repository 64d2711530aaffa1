// Buffered line reading from a pipe.
#include "platform/pipe_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qorvel {

// Cuts the bytes of a descriptor into lines. next_line consumes the range from begin_ to end_ and
// calls fill only when that is empty, because each read overwrites the buffer from its start.
// After end of file or an error, done_ stops further reads.
bool PipeReader::fill() {
    if (done_) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        failed_ = n < 0;
        done_ = true;
        return false;
    }
}

std::optional<std::string> PipeReader::next_line() {
    std::string line;
    bool any = false;
    for (;;) {
        if (begin_ == end_ && !fill()) break;
        any = true;
        const char* start = buffer_.data() + begin_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t take = feed ? static_cast<std::size_t>(feed - start) : end_ - begin_;
        if (line.size() < line_cap) line.append(start, std::min(take, line_cap - line.size()));
        begin_ += take;
        if (feed) {
            ++begin_;
            // Checked on the assembled line, so a "\r\n" split between two reads is still removed
            // whole.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
    }
    if (!any) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace qorvel
