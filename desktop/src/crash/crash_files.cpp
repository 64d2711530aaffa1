// Writing crash report files under unique names in the application-data folder.
#include "crash/crash_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qorvel {

void put_crash_report_name(CrashPath& out, const UtcTime& time, unsigned attempt) {
    char text[kUtcTextCapacity];
    const std::size_t length = format_utc_time(time, text);
    out << "crash-";
    // Only digits are copied, so the separators in the formatted time never reach the file name.
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] >= '0' && text[i] <= '9') out << text[i];
    }
    if (attempt > 1) {
        out << '-';
        out.decimal(attempt);
    }
    out << ".log";
}

namespace {

// Continues after a partial write and retries one interrupted by a signal. A result of zero counts
// as failure, so the loop cannot spin without progress.
bool write_all(int fd, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Enough for every report of one second in any realistic crash storm.
constexpr unsigned kMaxAttempts = 1000;

}  // namespace

bool write_crash_report(const char* folder, const UtcTime& time, std::string_view text, CrashPath& path) {
    for (unsigned attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        // Each attempt starts from an empty path; otherwise the new name would be appended to the
        // previous one.
        path = CrashPath{};
        path << folder << '/';
        put_crash_report_name(path, time, attempt);
        // NUL-terminate for open() without changing the path's view.
        char c_path[4097];
        const std::string_view view = path.view();
        // The view must leave one byte of the buffer for the terminating NUL.
        if (view.size() >= sizeof c_path) return false;
        for (std::size_t i = 0; i < view.size(); ++i) c_path[i] = view[i];
        c_path[view.size()] = '\0';
        // O_EXCL makes the check for an existing file and its creation one step, so two processes
        // cannot both take a name.
        const int fd = ::open(c_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name moves on to the next number; any other error ends the search.
            if (errno == EEXIST) continue;
            return false;
        }
        const bool ok = write_all(fd, text);
        ::close(fd);
        return ok;
    }
    return false;
}

}  // namespace qorvel
