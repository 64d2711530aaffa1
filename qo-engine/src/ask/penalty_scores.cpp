// Scores written as penalties or costs: "gap opening penalty 10", "a
// penalty of 10 for opening a gap", "mismatch cost 1". The
// alignment inputs are scores, which a penalty lowers: a number the
// question calls a penalty is the score of minus its size, whichever sign it
// is written with ("penalty -10" is the same score).
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "ask/input_reader_state.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

constexpr std::array<std::string_view, 4> penalty_words = {"penalty", "penalties", "cost", "costs"};

bool is_penalty_word(const Token& t) {
    return t.kind == TokenKind::Word && std::find(penalty_words.begin(), penalty_words.end(), t.lower) != penalty_words.end();
}

bool ends_sentence(const Token& t) { return t.kind == TokenKind::Symbol && std::string_view(".;?!").find(t.text) != std::string_view::npos && t.text.size() == 1; }

// The words right before the number at k, back to the previous number, comma,
// "and" or the end of a sentence, name it a penalty ("gap opening penalty
// 10", "penalty of 10").
bool called_a_penalty(std::span<const Token> t, std::size_t k) {
    constexpr std::size_t reach = 5;
    for (std::size_t i = k; i-- > 0 && k - i <= reach;) {
        const Token& w = t[i];
        if (w.kind == TokenKind::Number || w.kind == TokenKind::Group || w.text == "," || w.lower == "and" ||
            ends_sentence(w))
            break;
        if (is_penalty_word(w)) return true;
    }
    return false;
}

}  // namespace

void read_penalties_as_scores(State& s) {
    for (const auto& [token, index] : s.pairs) {
        const InputSpec& input = s.procedure.inputs[index];
        // Only a score is lowered by a penalty ("a fitness cost" is no score).
        if (!meaning_words(input.symbol, input.meaning).contains("score")) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const auto* value = it->second.get_if<InputValue::Float>();
        if (!value || !called_a_penalty(s.tokens, token)) continue;
        it->second = InputValue::Float{-std::fabs(value->value)};
    }
}

}  // namespace qo::input_reader
