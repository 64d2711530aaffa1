// Milestones from the process's start to the first complete frame.
#include "platform/startup_times.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qorvel {

// Records named steps and prints them as one line of times. mark takes the time since the process
// started and the processor time of the calling thread, and mark_at appends both to marks_.
// summary subtracts neighbours in that order, so steps have to be marked as they happen, and on
// one thread for the processor times to be comparable. A clock that cannot be read counts as 0.
double milliseconds_since_process_start() {
    // Field 22 of /proc/self/stat: start time in clock ticks after boot;
    // the command name (field 2) may hold spaces, so count after its ")".
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long start_ticks = 0;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) start_ticks = std::strtoull(field.c_str(), nullptr, 10);
    }
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (start_ticks == 0 || ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double now_ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    // Both times count from boot, so they can be subtracted: at 100 ticks per second, 5000 ticks
    // are 50000 ms, and a clock at 50120 ms gives 120.
    return std::max(now_ms - static_cast<double>(start_ticks) * 1e3 / static_cast<double>(ticks_per_second), 0.0);
}

namespace {

double clock_milliseconds(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) return 0;
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

double thread_processor_milliseconds() { return clock_milliseconds(CLOCK_THREAD_CPUTIME_ID); }

double process_processor_milliseconds() { return clock_milliseconds(CLOCK_PROCESS_CPUTIME_ID); }

void StartupTimes::mark(std::string_view step) {
    mark_at(step, milliseconds_since_process_start(), thread_processor_milliseconds());
}

void StartupTimes::mark_at(std::string_view step, double milliseconds, double processor_milliseconds) {
    marks_.push_back({std::string(step), milliseconds, processor_milliseconds});
}

std::string StartupTimes::summary() const {
    if (marks_.empty()) return {};
    std::ostringstream out;
    // Prints each step as the difference from the one before, the first from 0. Differences are
    // rounded singly and may not add up to the total: marks at 10.4 and 20.8 print 10 and 10, the
    // total 21.
    const auto steps = [&](double Mark::*field) {
        double previous = 0;
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            out << (i == 0 ? " " : ", ") << marks_[i].step << " " << std::lround(marks_[i].*field - previous);
            previous = marks_[i].*field;
        }
    };
    out << "first frame " << std::lround(marks_.back().at) << " ms after start:";
    steps(&Mark::at);
    out << "; processor time of this thread " << std::lround(marks_.back().processor) << " ms:";
    steps(&Mark::processor);
    return out.str();
}

// Only the variable's presence counts, so an empty value or "0" also turns the times on.
bool startup_times_wanted() { return std::getenv("QORVEL_STARTUP_TIMES") != nullptr; }

}  // namespace qorvel
