// Looking options up in the argument list (the arguments after the program
// name). Options are whole arguments compared exactly, case included; an
// option's value is the argument right after its first occurrence, whatever
// that argument is; each option is looked up over the whole list.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

using Arguments = std::span<const std::string>;

bool has_flag(Arguments arguments, std::string_view flag);

// The argument after the first one equal to `option`; none when no argument
// equals it or that one is the last.
std::optional<std::string> value_after(Arguments arguments, std::string_view option);

// Every value of "--only" (course runs read each occurrence).
std::vector<std::string> collect_only_options(Arguments arguments);

// The output folder of the window modes, and of a course run, without "--out".
std::string default_out();
std::string default_course_out();

}  // namespace qorvel
