// A value the question corrects: "N = 30, sorry, 300", "Correction: the
// catch was 95, not 90", "20 taxa - no, 25 taxa", "oops, the Aa and aa
// labels are swapped". The inputs read from
// numbers written before the correction, and those given a number by
// their words, are left empty, and the reading is asked back about; a
// correction written as a pair in its sentence ("sorry, ab = 35") replaces
// its input's value as any second pair does.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

bool is_correcting_dash(const Token& t) { return t.text == "-" || t.text == "–" || t.text == "—"; }

// Where the question corrects itself, if it does: "sorry", "oops", "typo",
// "correction:", "correction to", "make that", "I mean(t)", "not 8 but 9",
// "should be 21", or a dash, "no" and a comma.
std::optional<std::size_t> correction_at(std::span<const Token> t) {
    static constexpr std::array<std::string_view, 4> words = {"sorry", "oops", "typo", "erratum"};
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != TokenKind::Word) continue;
        const Token& next = t[i + 1];
        // "sorry for the long question" apologises; it corrects nothing.
        const bool apology = t[i].lower == "sorry" && (is_word(next, "for") || is_word(next, "if") ||
                                                       is_word(next, "to") || is_word(next, "about"));
        if (std::find(words.begin(), words.end(), t[i].lower) != words.end() && !apology) return i;
        // "Jukes-Cantor correction" and "bias correction" correct no value.
        if (t[i].lower == "correction" && (next.text == ":" || next.text == "," || is_word(next, "to"))) return i;
        // "..., 8. Not 8 but 9": a number written before, turned down for
        // another ("s is not 0.05 but 0.2" corrects nothing written).
        if (is_word(t[i], "not") && next.kind == TokenKind::Number && i + 3 < t.size() && is_word(t[i + 2], "but") &&
            t[i + 3].kind == TokenKind::Number &&
            std::any_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const Token& k) { return k.kind == TokenKind::Number && k.value == next.value; }))
            return i;
        // "the second value should be 21".
        if (is_word(t[i], "should") && is_word(next, "be") && i + 2 < t.size() && t[i + 2].kind == TokenKind::Number)
            return i;
        if ((is_word(t[i], "make") && is_word(next, "that")) ||
            (is_word(t[i], "i") && (is_word(next, "mean") || is_word(next, "meant"))))
            return i;
        if (t[i].lower == "no" && i > 0 && is_correcting_dash(t[i - 1]) && next.text == ",") return i;
    }
    return std::nullopt;
}

bool number_between(std::span<const Token> t, std::size_t from, std::size_t to) {
    return std::any_of(t.begin() + static_cast<std::ptrdiff_t>(from), t.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const Token& k) { return k.kind == TokenKind::Number; });
}

// Whether the input's value is one the correction may touch: a number it
// took before `at`, or after it unless written after its name (the one
// after may be placed on the wrong input: "the catch was 95"), a list when
// list numbers are written before `at`, or a number written there.
bool corrected(const State& s, const InputSpec& input, const InputValue& value, std::size_t at) {
    const std::size_t index = static_cast<std::size_t>(&input - s.procedure.inputs.data());
    for (const auto& [token, taker] : s.pairs) {
        const bool by_its_name = token > 0 && (s.tokens[token - 1].text == "=" || s.tokens[token - 1].text == ":");
        if (taker == index && (token < at || !by_its_name)) return true;
    }
    // A list: one written before the correction, its numbers taken by no
    // number input, may be the one it corrects.
    if (value.get_if<InputValue::Json>()) {
        for (std::size_t k = 0; k < at; ++k)
            if (s.tokens[k].kind == TokenKind::Number && s.used[k] && !s.input_of_number(k)) return true;
        return false;
    }
    std::optional<double> number;
    if (const auto* f = value.get_if<InputValue::Float>()) number = f->value;
    if (const auto* n = value.get_if<InputValue::Integer>()) number = static_cast<double>(n->value);
    if (!number) return false;
    for (std::size_t k = 0; k < at; ++k)
        if (s.tokens[k].kind == TokenKind::Number && s.used[k] && s.tokens[k].value == *number) return true;
    return false;
}

// Whether the correction writes its value by the input's name ("sorry, ab =
// 35"): the first number after it, in its sentence, follows its input's name
// and "=" or ":". The later pair replaced the earlier value already.
bool names_its_input(const State& s, std::size_t at) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t k = at + 1; k < t.size() && !is_terminator(t[k]); ++k)
        if (t[k].kind == TokenKind::Number)
            return k >= 2 && (t[k - 1].text == "=" || t[k - 1].text == ":") && t[k - 2].kind == TokenKind::Word &&
                   input_named(s.procedure, t[k - 2]);
    return false;
}

// Whether the words after the correction name the input ("oops, the Aa and
// aa labels are swapped").
bool named_after(const State& s, const InputSpec& input, std::size_t at) {
    for (std::size_t k = at + 1; k < s.tokens.size(); ++k)
        if (s.tokens[k].kind == TokenKind::Word && input_named(s.procedure, s.tokens[k]) == &input) return true;
    return false;
}

}  // namespace

void leave_corrected_values_empty(State& s) {
    const std::optional<std::size_t> at = correction_at(s.tokens);
    if (!at || !number_between(s.tokens, 0, *at)) return;
    if (names_its_input(s, *at)) return;
    // With no number after it, the correction is of what its words name
    // ("I meant Kosambi" leaves r = 0.25 as written).
    const bool renumbered = number_between(s.tokens, *at + 1, s.tokens.size());
    for (const InputSpec& input : s.procedure.inputs)
        if (const auto it = s.values.find(input.symbol);
            it != s.values.end() && corrected(s, input, it->second, *at) && (renumbered || named_after(s, input, *at)))
            s.values.erase(it);
    s.add_doubt({DoubtKind::CorrectedValue, "the question corrects a value it wrote ('" + s.tokens[*at].lower + "')",
                 s.tokens[*at].lower, {}});
}

}  // namespace qo::input_reader
