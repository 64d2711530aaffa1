// The core span of a question: its lead-in phrases and closing marks left out.
#include <array>
#include <string_view>

#include "qo/ask/documented_form.h"

namespace qo {

namespace {

using Phrase = std::array<std::string_view, 2>;  // a second word of "" is absent

// A two-word entry matches only as a pair, so "what" or "can" alone stays in the span.
constexpr Phrase lead_ins[] = {
    {"please", ""}, {"can", "you"},    {"could", "you"}, {"what", "is"},    {"what", "are"},
    {"what's", ""}, {"whats", ""},     {"find", ""},     {"compute", ""},   {"calculate", ""},
    {"determine", ""}, {"evaluate", ""}, {"give", ""},  {"get", ""},       {"obtain", ""},
    {"tell", "me"}, {"work", "out"},   {"me", ""},       {"the", ""},
};

std::size_t phrase_length(const Phrase& phrase) { return phrase[1].empty() ? 1 : 2; }

bool phrase_at(std::span<const Token> tokens, std::size_t start, const Phrase& phrase) {
    const std::size_t k = phrase_length(phrase);
    // The caller keeps start within the tokens, so the subtraction cannot wrap. A question of the
    // single word "find" keeps it, since nothing would remain.
    if (tokens.size() - start <= k) return false;  // a token must remain after it
    for (std::size_t j = 0; j < k; ++j) {
        const Token& t = tokens[start + j];
        if (t.kind != TokenKind::Word || t.lower != phrase[j]) return false;
    }
    return true;
}

bool closing_mark(const Token& t) {
    return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!");
}

}  // namespace

std::pair<std::size_t, std::size_t> question_span(std::span<const Token> tokens) {
    std::size_t start = 0;
    // Lead-ins stack, so the list is tried afresh after each match: "please tell me the mean"
    // moves start to 1, 3 and then 4, leaving "mean".
    for (bool moved = true; moved;) {
        moved = false;
        for (const Phrase& phrase : lead_ins) {
            if (phrase_at(tokens, start, phrase)) {
                start += phrase_length(phrase);
                moved = true;
                break;
            }
        }
    }
    // end is one past the last token kept. A question of only "?" gives the empty span {0, 0}.
    std::size_t end = tokens.size();
    while (end > start && closing_mark(tokens[end - 1])) --end;
    return {start, end};
}

}  // namespace qo
