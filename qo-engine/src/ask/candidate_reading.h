// One reading of a question as one capability, as the capability readers
// make it and the question reader ranks and answers it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ask/reading_doubt.h"
#include "qo/core/input_value.h"

namespace qo {

struct CandidateReading {
    std::string key;
    std::vector<NamedInput> inputs;
    std::vector<std::string> needs;   // required inputs (or symbols) without a value
    std::vector<Doubt> doubts;
    std::optional<std::string> target;
    std::size_t unread = 0;  // stated values that no input took
    float score = 0;
    float bonus = 0;  // the procedure reader's own share of the score

    // Only a complete reading is ever solved.
    bool complete() const { return needs.empty() && doubts.empty() && unread == 0; }
};

inline bool has_doubt(const CandidateReading& r, DoubtKind kind) {
    return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) { return d.kind == kind; });
}

}  // namespace qo
