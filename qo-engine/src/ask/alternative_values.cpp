// A value the question gives an alternative to: "Km = 1.5 mM ... Or was Km
// 2.5 mM?", "pH 7.4, or 7.0", "10 breeding males (12 if you count the
// yearlings)", "Km = 2 mM, the literature says 3.5 mM". The input that took the first is left empty, with a
// GivenTwice doubt: which one the question means is not written.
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

constexpr std::size_t max_reach = 6;

// The input that took the nearest number before `from`, in its clause and
// within reach, if any.
const InputSpec* taker_before(const State& s, std::size_t from) {
    for (std::size_t k = from, seen = 0; k-- > 0 && seen < max_reach; ++seen) {
        if (is_terminator(s.tokens[k])) return nullptr;
        if (s.tokens[k].kind == TokenKind::Number) return s.input_of_number(k);
    }
    return nullptr;
}

// "or 7.0", "or maybe 55", "or was Km 2.5": the "or" a number at k is the
// alternative after, or none.
std::optional<std::size_t> or_before(const State& s, std::size_t k) {
    static constexpr std::array<std::string_view, 8> filler = {"maybe", "perhaps", "possibly", "was", "is",
                                                               "it", "even", "rather"};
    for (std::size_t i = k, seen = 0; i-- > 0 && seen < 4; ++seen) {
        const Token& t = s.tokens[i];
        if (is_word(t, "or")) return i;
        if (t.kind != TokenKind::Word) return std::nullopt;
        if (std::find(filler.begin(), filler.end(), t.lower) == filler.end() && !s.procedure.find_input(t.text))
            return std::nullopt;
    }
    return std::nullopt;
}

// "(12 if you count ...)", "(42 with the uncertain calls)": a bracket that
// opens with a number and a word telling when it holds.
bool bracketed_alternative(std::span<const Token> t, std::size_t b) {
    static constexpr std::array<std::string_view, 7> when = {"if", "with", "when", "counting", "including",
                                                             "excluding", "or"};
    return b + 2 < t.size() && t[b].text == "(" && t[b + 1].kind == TokenKind::Number &&
           t[b + 2].kind == TokenKind::Word && std::find(when.begin(), when.end(), t[b + 2].lower) != when.end();
}

// "the literature says 3.5 mM", "another study gives 0.35", "the second
// paper reports 0.6": a number another source gives, right after its verb.
bool from_another_source(std::span<const Token> t, std::size_t k) {
    static constexpr std::array<std::string_view, 7> verbs = {"says", "say", "gives", "reports", "reported",
                                                              "suggests", "measured"};
    for (std::size_t i = k, seen = 0; i-- > 0 && seen < 2; ++seen)
        if (t[i].kind == TokenKind::Word && std::find(verbs.begin(), verbs.end(), t[i].lower) != verbs.end())
            return true;
    return false;
}

// The input whose number is written with the same unit word as the number
// at k ("Km = 2 mM ... says 3.5 mM"), else the one that took the nearest
// number before it in its sentence.
const InputSpec* same_kind_before(const State& s, std::size_t k) {
    const std::span<const Token> t = s.tokens;
    const bool unit = k + 1 < t.size() && t[k + 1].kind == TokenKind::Word;
    const InputSpec* nearest = nullptr;
    for (std::size_t i = k; i-- > 0;) {
        if (t[i].text == "." || t[i].text == "?" || t[i].text == "!") break;
        if (t[i].kind != TokenKind::Number) continue;
        const InputSpec* taker = s.input_of_number(i);
        if (!taker) continue;
        if (!nearest) nearest = taker;
        if (unit && i + 1 < t.size() && t[i + 1].text == t[k + 1].text) return taker;
    }
    return nearest;
}

void leave_empty(State& s, const InputSpec& input, std::size_t alternative) {
    if (!s.assigned(input)) return;
    s.add_doubt({DoubtKind::GivenTwice, input.symbol + " is given another value ('" + s.tokens[alternative].text + "')",
                 {}, input.symbol});
    s.values.erase(input.symbol);
}

}  // namespace

// The input whose symbol the words between "or" and its number write ("or
// was Km 2.5"), if any.
const InputSpec* named_between(const State& s, std::size_t from, std::size_t to) {
    for (std::size_t k = from + 1; k < to; ++k)
        if (const InputSpec* input = s.procedure.find_input(s.tokens[k].text)) return input;
    return nullptr;
}

void leave_alternative_values_empty(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != TokenKind::Number) continue;
        if (!s.used[k] || std::find(s.unread_numbers.begin(), s.unread_numbers.end(), k) != s.unread_numbers.end())
            if (const std::optional<std::size_t> at = or_before(s, k)) {
                const InputSpec* input = named_between(s, *at, k);
                if (!input) input = taker_before(s, *at);
                if (input) leave_empty(s, *input, k);
            }
        if (k > 0 && bracketed_alternative(t, k - 1))
            if (const InputSpec* input = taker_before(s, k - 1)) leave_empty(s, *input, k);
        if (!s.input_of_number(k) && from_another_source(t, k))
            if (const InputSpec* input = same_kind_before(s, k)) leave_empty(s, *input, k);
    }
}

}  // namespace qo::input_reader
