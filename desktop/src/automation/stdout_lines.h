// The one writer of automation lines on standard output: each line is
// written and flushed under one lock, so no other output splits it and a
// reader sees it at once. Errors of the stream (a closed pipe, a full disk)
// are ignored: writing never fails a step.
#pragma once

#include <string_view>

namespace qorvel {

void write_stdout_line(std::string_view line);

}  // namespace qorvel
