// The outcome codes of the engine's answers. A solve answers with one of the
// first six; UNRECOGNIZED_FORMAT is the question reader's answer to a
// question it cannot read. The codes are written to JSON as their texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qo {

enum class Outcome : uint8_t {
    Solved,
    NeedsInput,
    InvalidInput,
    UnrecognizedFormat,
    OutOfScope,
    Ambiguous,
    InternalError,
};

inline constexpr std::string_view outcome_code(Outcome outcome) {
    switch (outcome) {
    case Outcome::Solved: return "SOLVED";
    case Outcome::NeedsInput: return "NEEDS_INPUT";
    case Outcome::InvalidInput: return "INVALID_INPUT";
    case Outcome::UnrecognizedFormat: return "UNRECOGNIZED_FORMAT";
    case Outcome::OutOfScope: return "OUT_OF_SCOPE";
    case Outcome::Ambiguous: return "AMBIGUOUS";
    case Outcome::InternalError: return "INTERNAL_ERROR";
    }
    return "INTERNAL_ERROR";
}

// The outcome a code text names (exact spelling), or none.
inline constexpr std::optional<Outcome> outcome_from_code(std::string_view code) {
    for (Outcome o : {Outcome::Solved, Outcome::NeedsInput, Outcome::InvalidInput, Outcome::UnrecognizedFormat,
                      Outcome::OutOfScope, Outcome::Ambiguous, Outcome::InternalError}) {
        if (outcome_code(o) == code) return o;
    }
    return std::nullopt;
}

}  // namespace qo
