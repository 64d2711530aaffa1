// Scores written as penalties or costs: "gap opening penalty 10", "a
// penalty of 10 for opening a gap", "mismatch cost 1", "a mismatch is
// penalised by 1". The
// alignment inputs are scores, which a penalty lowers: a number the
// question calls a penalty is the score of minus its size, whichever sign it
// is written with ("penalty -10" is the same score). A gap's score, never
// above zero, written bare ("gap 2") is a cost too; a mismatch's written so
// may be either, and a BLAST gap existence cost is no gap score at all.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

constexpr std::array<std::string_view, 10> penalty_words = {"penalty",   "penalties", "cost",      "costs",     "subtract",
                                                            "deduct",    "penalised", "penalized", "penalise", "penalize"};

bool is_penalty_word(const Token& t) {
    return t.kind == TokenKind::Word && std::find(penalty_words.begin(), penalty_words.end(), t.lower) != penalty_words.end();
}

bool ends_sentence(const Token& t) { return t.kind == TokenKind::Symbol && std::string_view(".;?!").find(t.text) != std::string_view::npos && t.text.size() == 1; }

// The words right before the number at k, back to the previous number, comma,
// "and" or the end of a sentence, name it a penalty ("gap opening penalty
// 10", "penalty of 10").
bool called_a_penalty(std::span<const Token> t, std::size_t k, std::size_t depth = 0);

// "gap penalties of 4 (open) and 1 (extend)", "a penalty of 4 to open a gap
// and 1 to extend it": a number right after "," or "and" whose earlier
// number in the sentence is called a penalty is one too, the penalty word
// covering both numbers of the phrase. A number with a label of its own
// ("penalty 10 and match 1") is not.
bool listed_after_penalties(std::span<const Token> t, std::size_t k, std::size_t depth) {
    constexpr std::size_t max_listed = 8;
    if (depth >= max_listed) return false;
    bool joined = false;
    for (std::size_t i = k; i-- > 0;) {
        const Token& w = t[i];
        if (w.kind == TokenKind::Number) return joined && called_a_penalty(t, i, depth + 1);
        if (w.kind == TokenKind::Group || ends_sentence(w)) return false;
        if (w.text == "," || w.lower == "and") joined = true;
        else if (!joined) return false;
    }
    return false;
}

bool called_a_penalty(std::span<const Token> t, std::size_t k, std::size_t depth) {
    constexpr std::size_t reach = 5;
    for (std::size_t i = k; i-- > 0 && k - i <= reach;) {
        const Token& w = t[i];
        if (w.kind == TokenKind::Number || w.text == "," || w.lower == "and")
            return listed_after_penalties(t, k, depth);
        if (w.kind == TokenKind::Group || ends_sentence(w)) break;
        if (is_penalty_word(w)) return true;
    }
    return false;
}

bool plural_penalty(const Token& w) { return w.lower == "penalties" || w.lower == "costs"; }

bool closes_run(const Token& w) { return ends_sentence(w) || w.text == "(" || w.text == ")"; }

// "gap costs: open 11, extend 1", "gap costs open 11, extend 1", "(open 10,
// extend 0.5 penalties)": a plural penalty word heading a run of numbers
// with ":" or a label (not a number: "a mismatch costs 1" is a verb's), or
// closing it right after its last number before ")" or the sentence's end,
// covers every number of the run.
bool in_a_run_of_penalties(std::span<const Token> t, std::size_t k) {
    constexpr std::size_t reach = 16;
    if (k > 0 && t[k - 1].text == "=") return false;  // "match = 3": written as it is
    for (std::size_t i = k; i-- > 0 && k - i <= reach;) {
        if (closes_run(t[i]) || t[i].text == "=") break;
        if (plural_penalty(t[i]) && i + 1 < k && (t[i + 1].text == ":" || t[i + 1].kind == TokenKind::Word))
            return true;
    }
    for (std::size_t i = k + 1; i < t.size() && i - k <= reach; ++i) {
        if (closes_run(t[i]) || t[i].text == "=") break;
        if (plural_penalty(t[i]))
            return t[i - 1].kind == TokenKind::Number && (i + 1 == t.size() || closes_run(t[i + 1]));
    }
    return false;
}

// "+2 match": a number written with its plus sign is the score as written.
bool written_plus(std::span<const Token> t, std::size_t k) {
    return t[k].text.starts_with('+') || (k > 0 && t[k - 1].text == "+" && !t[k].space_before);
}

// "gap 2", "mismatch 1": a positive number written with neither its sign
// nor "=" or ":" before it.
bool written_bare(std::span<const Token> t, std::size_t k, double value) {
    return value > 0 && !written_plus(t, k) && !(k > 0 && (t[k - 1].text == "=" || t[k - 1].text == ":"));
}

// "existence 5", "gap existence cost of 11": BLAST's cost of a gap's
// existence, which the extension of its first position adds to, is no
// gap's score.
bool existence_cost(std::span<const Token> t, std::size_t k) {
    constexpr std::size_t reach = 3;
    for (std::size_t i = k; i-- > 0 && k - i <= reach;) {
        if (t[i].kind != TokenKind::Word) return false;
        if (t[i].lower == "existence") return true;
        if (!is_penalty_word(t[i]) && t[i].lower != "of") return false;
    }
    return false;
}

}  // namespace

void read_penalties_as_scores(State& s) {
    for (const auto& [token, index] : s.pairs) {
        const InputSpec& input = s.procedure.inputs[index];
        // Only a score is lowered by a penalty ("a fitness cost" is no score).
        if (!input.reading.score) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const auto* value = it->second.get_if<InputValue::Float>();
        if (!value) continue;
        if (input.reading.cost && existence_cost(s.tokens, token)) {
            s.add_doubt({DoubtKind::OtherScoring,
                         "a gap existence cost of " + s.tokens[token].text + " is not the score of a gap's first position",
                         s.tokens[token].text, input.symbol});
            s.values.erase(it);
            ++s.unread;
            continue;
        }
        if (written_plus(s.tokens, token)) continue;
        if (called_a_penalty(s.tokens, token) || in_a_run_of_penalties(s.tokens, token)) {
            it->second = InputValue::Float{-std::fabs(value->value)};
        } else if (written_bare(s.tokens, token, value->value) && input.reading.cost) {
            // A gap's score is never above zero: "gap 2" is its cost.
            it->second = InputValue::Float{-value->value};
        } else if (written_bare(s.tokens, token, value->value) && input.reading.either_sign) {
            // "mismatch 1" may be a score of 1 or a cost of 1.
            s.add_doubt({DoubtKind::UnsaidSign,
                         "the sign of " + input.symbol + " is not written: " + s.tokens[token].text +
                             " may be a score or a cost",
                         s.tokens[token].text, input.symbol});
            s.values.erase(it);
        }
    }
}

}  // namespace qo::input_reader
