// Solving a request text against a Pack, as the compute thread does: the
// text is read back as JSON, solved, and the result written as its JSON
// text, timed on the monotonic clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qo/pack/pack.h"

namespace qorvel {

struct SolvedRequest {
    std::string result_text;  // the SolveResult JSON form
    std::string cache_key;    // request_cache_key of the request
    std::uint64_t work = 0;   // work steps the solve used
    bool solved = false;
    double elapsed_ms = 0;
};

// A text that does not read as JSON is not solved: the result is an
// UNRECOGNIZED_FORMAT object naming the reader's error.
SolvedRequest solve_request(const qo::Pack& pack, std::string_view request_text);

}  // namespace qorvel
