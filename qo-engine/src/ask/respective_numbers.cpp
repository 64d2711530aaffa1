// Numbers given respectively after labels joined by "and": "opening and
// extension penalties 4 and 1", "match and mismatch scores 1 and -1". The
// first number goes to the input the first label names, the second to the
// second's; each label must name exactly one number input still empty, and
// the two numbers must be all the run holds (a third number, a unit or a
// percentage leaves them to the later phases). It runs before labels are
// read with the number beside them: in "gap open and extend -4 and -1" the
// -4 is open's, though "extend" stands beside it.
#include <string>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

constexpr std::size_t max_noun_words = 3;  // "penalties of", "gap scores"

bool joins(const Token& t) { return t.lower == "and" || t.text == ","; }

// The one number input still empty whose names hold the label's word.
const InputSpec* input_labelled_by(const State& s, const Token& label) {
    if (label.kind != TokenKind::Word) return nullptr;
    const std::string w = normalize_word(lower_without_apostrophes(label));
    const InputSpec* found = nullptr;
    for (const InputSpec& in : s.procedure.inputs) {
        if (!is_number_type(in.type) || s.assigned(in) || !meaning_words(in.symbol, in.read_as()).contains(w)) continue;
        if (found) return nullptr;
        found = &in;
    }
    return found;
}

// A free number standing alone: no unit or percent sign after it.
bool bare_number(const State& s, std::size_t k) {
    if (!s.free_number(k)) return false;
    if (k + 1 < s.tokens.size() && s.tokens[k + 1].text == "%") return false;
    return !unit_after(s, k);
}

// The first of the two numbers after the labels ending at `after`: past at
// most a few words, then a number, "and" or ",", and a number.
std::optional<std::size_t> numbers_after(const State& s, std::size_t after) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t j = after; j < t.size() && j <= after + max_noun_words; ++j) {
        if (t[j].kind == TokenKind::Number) {
            if (j + 2 >= t.size() || !joins(t[j + 1]) || !bare_number(s, j) || !bare_number(s, j + 2)) return std::nullopt;
            const bool third = j + 4 < t.size() && joins(t[j + 3]) && t[j + 4].kind == TokenKind::Number;
            return third ? std::nullopt : std::optional(j);
        }
        if (t[j].kind != TokenKind::Word || joins(t[j])) return std::nullopt;
    }
    return std::nullopt;
}

void place(State& s, std::size_t k, const InputSpec& input) {
    s.values.insert_or_assign(input.symbol, InputValue::Float{s.tokens[k].value});
    s.used[k] = true;
    s.pairs.emplace_back(k, static_cast<std::size_t>(&input - s.procedure.inputs.data()));
}

}  // namespace

void read_respective_numbers(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i + 4 < t.size(); ++i) {
        if (t[i + 1].lower != "and") continue;
        const InputSpec* first = input_labelled_by(s, t[i]);
        const InputSpec* second = input_labelled_by(s, t[i + 2]);
        if (!first || !second || first == second) continue;
        if (i > 0 && t[i - 1].lower == "and") continue;  // three labels: "match, mismatch and gap"
        const std::optional<std::size_t> k = numbers_after(s, i + 3);
        if (!k) continue;
        place(s, *k, *first);
        place(s, *k + 2, *second);
    }
}

}  // namespace qo::input_reader
