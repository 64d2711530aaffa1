// Milestones on the way from the process's start to the first complete
// frame, each in milliseconds since the process started and in processor
// time of the marking thread (the honest figure on a busy machine), for the
// log line that QORVEL_STARTUP_TIMES asks for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// Milliseconds since the kernel started this process (its exec), from
// /proc/self/stat; 0 when that cannot be read.
double milliseconds_since_process_start();
// Processor time of the calling thread, and of the whole process, in
// milliseconds since each started.
double thread_processor_milliseconds();
double process_processor_milliseconds();

class StartupTimes {
public:
    void mark(std::string_view step);
    void mark_at(std::string_view step, double milliseconds, double processor_milliseconds = 0);
    // "first frame 812 ms after start: start 35, window 120, ...; processor
    // time of this thread 604 ms: start 30, window 101, ..." with what each
    // step took after the previous one; empty before any mark.
    std::string summary() const;

private:
    struct Mark {
        std::string step;
        double at;
        double processor;
    };
    std::vector<Mark> marks_;
};

// True when the environment asks for the first frame's times in the log.
bool startup_times_wanted();

}  // namespace qorvel
