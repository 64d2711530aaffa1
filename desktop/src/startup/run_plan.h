// What one start of the program does, decided from its arguments alone
// (a script file is read and checked too, before any window exists; a file
// that cannot be read or parsed stops the start with exit code 2):
//
//   --version / -V        print the version line            (exit 0)
//   --help / -h           print the usage text              (exit 0)
//   --selftest            run the self-test
//   --course <file>       run a course
//   otherwise             open the window, interactive or driven by a
//                         script, control lines, a sentence or a screenshot
//
// `run_program` (startup/start_up.h) carries the plan out.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "startup/command_line.h"
#include "startup/launch_options.h"

namespace qorvel {

struct PrintText {
    std::string text;  // on standard output, then exit 0
};

struct RunSelfTest {};

struct RunCourse {
    std::string file;
    std::string out;
    bool headless = false;
    std::vector<std::string> only;
};

// A check before the window failed: the message on standard error, then exit.
struct StopWithError {
    std::string message;
    int exit_code = 2;
};

struct OpenWindow {
    LaunchOptions options;
};

using RunPlan = std::variant<PrintText, RunSelfTest, RunCourse, StopWithError, OpenWindow>;

RunPlan plan_run(Arguments arguments);

}  // namespace qorvel
