// Appending escaped, time-stamped lines to the log file, with its size bound.
#include "log/app_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "log/fixed_text.h"
#include "log/utc_time.h"
#include "platform/app_data_dir.h"

namespace qorvel {

namespace {

// The escape of a line break starting at `text[i]`, with its length in
// bytes, or an empty escape.
struct Escape {
    std::string_view text;
    std::size_t length = 0;
};

Escape line_break_at(std::string_view text, std::size_t i) {
    switch (text[i]) {
        case '\n': return {"\\n", 1};
        case '\r': return {"\\r", 1};
        case '\v': return {"\\v", 1};
        case '\f': return {"\\f", 1};
        default: break;
    }
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\xC2\x85")) return {"\\u0085", 2};
    if (rest.starts_with("\xE2\x80\xA8")) return {"\\u2028", 3};
    if (rest.starts_with("\xE2\x80\xA9")) return {"\\u2029", 3};
    return {};
}

template <typename Out>
void put_escaped(Out& out, std::string_view message) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < message.size();) {
        const Escape escape = line_break_at(message, i);
        if (escape.length == 0) {
            ++i;
            continue;
        }
        out << message.substr(start, i - start) << escape.text;
        i += escape.length;
        start = i;
    }
    out << message.substr(start);
}

struct StringOut {
    std::string& text;
    StringOut& operator<<(std::string_view piece) {
        text += piece;
        return *this;
    }
};

// Deletes an over-long log, then appends the line with one write.
void append_bytes(const char* file, std::string_view line) {
    struct stat info {};
    if (::stat(file, &info) == 0 && info.st_size > static_cast<off_t>(kLogSizeLimit)) ::unlink(file);
    const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Lines of this process never interleave, and the size check and the append
// of one line are not split by another thread's delete.
std::mutex log_mutex;

}  // namespace

std::string escape_log_text(std::string_view message) {
    std::string text;
    StringOut out{text};
    put_escaped(out, message);
    return text;
}

std::filesystem::path log_file_path() { return app_data_dir() / "qorvel.log"; }

void append_log_line_to(const std::filesystem::path& file, std::string_view message) {
    std::string line = utc_time_text();
    line += ' ';
    StringOut out{line};
    put_escaped(out, message);
    line += '\n';
    std::lock_guard lock(log_mutex);
    append_bytes(file.c_str(), line);
}

void append_log_line(std::string_view message) {
    try {
        append_log_line_to(log_file_path(), message);
    } catch (...) {
        // A log line is never worth a failure.
    }
}

void append_log_line_signal_safe(const char* file, std::string_view message) {
    FixedText<8192> line;
    char time[kUtcTextCapacity];
    line << std::string_view(time, format_utc_time(utc_now(), time)) << ' ';
    put_escaped(line, message);
    // Keep the line feed even when the message was cut.
    std::string_view text = line.view();
    char last[8192 + 1];
    std::memcpy(last, text.data(), text.size());
    last[text.size()] = '\n';
    append_bytes(file, std::string_view(last, text.size() + 1));
}

}  // namespace qorvel
