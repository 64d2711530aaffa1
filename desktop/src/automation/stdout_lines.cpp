// Automation lines on standard output, each written and flushed under one lock.
#include "automation/stdout_lines.h"

#include <cstdio>
#include <mutex>

namespace qorvel {

void write_stdout_line(std::string_view line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    std::clearerr(stdout);
}

}  // namespace qorvel
