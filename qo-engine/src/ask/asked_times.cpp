// A time asked of a capability none of whose results is a time ("Doubling
// time of the population with Leslie F ...", whose words the capability
// knows but whose answer it does not give).
#include <algorithm>
#include <string>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"

namespace qo::input_reader {

void check_asked_time(State& s) {
    const HeadWords asked = asked_phrase(s.tokens);
    if (asked.head.empty() || normalize_word(asked.head.back()) != "time") return;
    // "substrate remaining at time t" is read at a time, not a time.
    const auto names_a_time = [](std::string_view text) {
        const std::vector<Token> words = tokenize(text);
        for (std::size_t i = 0; i < words.size(); ++i)
            if (normalize_word(words[i].lower) == "time" && (i == 0 || (words[i - 1].lower != "at" && words[i - 1].lower != "by")))
                return true;
        return false;
    };
    const bool gives_a_time = std::any_of(s.procedure.outputs.begin(), s.procedure.outputs.end(), [&](const OutputSpec& out) {
        return names_a_time(out.read_as()) || names_a_time(out.meaning);
    });
    if (gives_a_time) return;
    s.add_doubt({DoubtKind::AskedResultForeign, "the question asks for a time, which this capability does not give",
                 "time", {}});
}

}  // namespace qo::input_reader
