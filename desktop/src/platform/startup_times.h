// Milestones on the way from the process's start to the first complete
// frame, each in milliseconds since the process started, for the log line
// that QORVEL_STARTUP_TIMES asks for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// Milliseconds since the kernel started this process (its exec), from
// /proc/self/stat; 0 when that cannot be read.
double milliseconds_since_process_start();

class StartupTimes {
public:
    void mark(std::string_view step);
    void mark_at(std::string_view step, double milliseconds);
    // "first frame 812 ms after start: start 35, window 120, ..." with the
    // time each step took after the previous one; empty before any mark.
    std::string summary() const;

private:
    struct Mark {
        std::string step;
        double at;
    };
    std::vector<Mark> marks_;
};

// True when the environment asks for the first frame's times in the log.
bool startup_times_wanted();

}  // namespace qorvel
