// One solve request read from its JSON line:
//   {"key": "...", "inputs": {"name": value, ...}, "target": "..." or null}
// "inputs" and "target" may be left out. A name repeated in "inputs" stays
// repeated, so the later value wins as the solve entry reads them.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/core/input_value.h"

namespace qo::tools {

struct SolveRequest {
    std::string key;
    std::vector<NamedInput> inputs;
    std::optional<std::string> target;
};

// The request, or why the line is not one (the JSON reader's error text, or
// which member is of the wrong kind).
std::expected<SolveRequest, std::string> read_solve_request(std::string_view line);

}  // namespace qo::tools
