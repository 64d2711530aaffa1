// A result asked as its other part ("the fraction of heterozygosity lost" of
// a result that is the fraction retained): the words the reader's data
// declares of the result (`complement`), written in the asking clause
// before its first value, make the number shown the other one's, so the
// reading is asked back about.
#include <algorithm>
#include <optional>
#include <string>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

std::optional<std::string> complement_word(std::span<const Token> t, const std::vector<bool>& used,
                                           const std::vector<std::string>& words) {
    const auto [start, end] = question_clause(t);
    for (std::size_t i = start; i < end && i < t.size(); ++i) {
        if (t[i].kind == TokenKind::Number || t[i].kind == TokenKind::Group || t[i].text == "=") break;
        if (t[i].kind != TokenKind::Word || used[i]) continue;
        if (std::find(words.begin(), words.end(), t[i].lower) != words.end()) return t[i].lower;
    }
    return std::nullopt;
}

}  // namespace

void check_asked_complement(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out || out->reading.complement.empty()) return;
    const std::optional<std::string> found = complement_word(s.tokens, s.used, out->reading.complement);
    if (!found) return;
    s.add_doubt({DoubtKind::AskedResultForeign,
                 "the asked '" + *found + "' names the other part of the result " + target,
                 *found, {}});
}

}  // namespace qo::input_reader
