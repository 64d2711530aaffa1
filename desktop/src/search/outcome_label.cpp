// The label shown above an answer for each outcome of the engine.
#include "search/reading.h"

namespace qorvel {

std::string_view outcome_label(qo::Outcome outcome) {
    switch (outcome) {
        case qo::Outcome::Solved: return "Answer";
        case qo::Outcome::NeedsInput: return "A value is missing";
        case qo::Outcome::InvalidInput: return "An input cannot be used";
        case qo::Outcome::UnrecognizedFormat: return "Not understood";
        case qo::Outcome::OutOfScope: return "Outside this model";
        case qo::Outcome::Ambiguous: return "More than one reading";
        case qo::Outcome::InternalError: break;
    }
    return "Not computed";
}

}  // namespace qorvel
