// The capability-reading stage of `ask`: used when no documented form
// matches. Scores every capability against the question's words, reads the
// promising ones (formulas by read_formula_candidates, at most 12 procedures
// by read_input_values), ranks the readings and answers one of them, or
// reports the question ambiguous, out of scope, unreadable or short of inputs.
//
// QO_ASK_DEBUG=1 writes one line per ranked reading (at most 8) to stderr.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qo/ask/ask_index.h"
#include "ask/candidate_reading.h"
#include "qo/ask/token.h"
#include "qo/json/json_value.h"
#include "qo/pack/pack.h"

namespace qo {

inline constexpr std::size_t reading_max_query_words = 60;
inline constexpr std::size_t reading_max_procedures = 12;

// `tokens`: the whole question; `span`: its core (question_span).
json::Value read_capabilities(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                              std::span<const Token> span);

// Two complete readings, c0 the first complete one in ranking order.
bool is_rival(const Pack& pack, const CandidateReading& c, const CandidateReading& c0);

// The best (incomplete) reading against the first complete one.
bool competes_with(const Pack& pack, const AskIndex& index, const CandidateReading& best,
                   const CandidateReading& c0);

// The normalised head words of the target output's meaning; none without a
// target, a matching output or head words.
std::optional<std::vector<std::string>> target_meaning_words(const Pack& pack, const CandidateReading& reading);

// The answer from readings in ranking order (at least one): the first
// complete one, unless a rival, a much better incomplete reading or
// readings the question's words fit alike (given `tokens`, the question)
// make the question ambiguous; with none complete, the likeliest asked back.
json::Value choose_reading(const Pack& pack, const AskIndex& index, std::span<const CandidateReading> readings,
                           std::span<const Token> tokens = {});

// The text of one debug line (without its line feed).
std::string debug_line(const CandidateReading& reading);

}  // namespace qo
