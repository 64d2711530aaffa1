#include <array>
#include <utility>

#include "search/reading.h"

namespace qorvel {

std::string_view outcome_label(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> labels{{
        {"SOLVED", "Answer"},
        {"NO_SOLUTION", "No admissible answer"},
        {"UNRECOGNIZED_FORMAT", "Not understood"},
        {"AMBIGUOUS", "More than one reading"},
        {"OUT_OF_SCOPE", "Outside this model"},
        {"MISSING_INPUT", "A value is missing"},
        {"INVALID_INPUT", "An input cannot be used"},
    }};
    for (const auto& [known, label] : labels)
        if (known == code) return label;
    return "Not computed";
}

}  // namespace qorvel
