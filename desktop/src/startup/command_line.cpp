// Looking options up in the argument list.
#include "startup/command_line.h"

#include <algorithm>

namespace qorvel {

// Answers lookups by scanning the argument list afresh on each call, keeping no state and
// reporting an absent option as false, nullopt or an empty list.
bool has_flag(Arguments arguments, std::string_view flag) {
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& a) { return a == flag; });
}

std::optional<std::string> value_after(Arguments arguments, std::string_view option) {
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    if (found == arguments.end() || found + 1 == arguments.end()) return std::nullopt;
    return *(found + 1);
}

std::vector<std::string> collect_only_options(Arguments arguments) {
    std::vector<std::string> ids;
    // Writing the bound as i + 1 avoids unsigned wrap-around on an empty list and skips a trailing
    // "--only". "--only --only x" yields "--only" and "x".
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--only") ids.push_back(arguments[i + 1]);
    }
    return ids;
}

std::string default_out() { return "."; }

std::string default_course_out() { return "course"; }

}  // namespace qorvel
