// A count written of other things than an input counts ("15 diploid
// individuals" for a number of gene copies): a word the reader's data
// declares the input does not count (`not_counted`), among the two words
// right after its number, leaves the input empty with a doubt, since the
// number shown would count the wrong things.
#include <algorithm>
#include <optional>
#include <string>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

// The last declared word among the two words right after the number at
// `token` ("15 diploid individuals"), if any.
std::optional<std::size_t> foreign_noun(const State& s, std::size_t token, const std::vector<std::string>& words) {
    std::optional<std::size_t> found;
    for (std::size_t k = token + 1; k < s.tokens.size() && k <= token + 2; ++k) {
        const Token& t = s.tokens[k];
        if (t.kind != TokenKind::Word) break;
        const std::string w = normalize_word(t.lower);
        if (std::any_of(words.begin(), words.end(), [&](const std::string& d) { return normalize_word(d) == w; }))
            found = k;
    }
    return found;
}

}  // namespace

void set_aside_foreign_counts(State& s) {
    for (std::size_t column = 0; column < s.procedure.inputs.size(); ++column) {
        const InputSpec& input = s.procedure.inputs[column];
        if (input.reading.not_counted.empty() || !s.assigned(input)) continue;
        for (const auto& [token, in] : s.pairs) {
            if (in != column) continue;
            const std::optional<std::size_t> noun = foreign_noun(s, token, input.reading.not_counted);
            if (!noun) continue;
            std::string things = s.tokens[token + 1].lower;
            for (std::size_t k = token + 2; k <= *noun; ++k) things += " " + s.tokens[k].lower;
            s.add_doubt({DoubtKind::CountOfOtherThings,
                         s.tokens[token].text + " counts " + things + ", not what " + input.symbol + " counts",
                         s.tokens[*noun].lower, input.symbol});
            s.values.erase(input.symbol);
            break;
        }
    }
}

}  // namespace qo::input_reader
