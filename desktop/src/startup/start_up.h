// The program's start: carries out the run plan of the arguments and gives
// the process exit code. Windowed runs install the crash handlers first and
// end with the code the run left (0 for an interactive window); a window
// that no renderer could open logs "the window could not open: <reason>",
// says so on standard error and ends with 1.
//
// The self-test and a course run start before any crash handler is
// installed and end with their own codes.
#pragma once

#include "startup/command_line.h"

namespace qorvel {

int run_program(Arguments arguments);

}  // namespace qorvel
