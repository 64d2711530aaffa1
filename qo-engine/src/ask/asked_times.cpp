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

namespace {

// "substrate remaining at time t" is read at a time, not a time.
bool names_a_time(std::string_view text) {
    const std::vector<Token> words = tokenize(text);
    for (std::size_t i = 0; i < words.size(); ++i)
        if (normalize_word(words[i].lower) == "time" && (i == 0 || (words[i - 1].lower != "at" && words[i - 1].lower != "by")))
            return true;
    return false;
}

}  // namespace

bool asks_for_a_time(std::span<const Token> tokens) {
    const HeadWords asked = asked_phrase(tokens);
    return !asked.head.empty() && normalize_word(asked.head.back()) == "time";
}

bool gives_a_time(const Procedure& procedure) {
    return std::any_of(procedure.outputs.begin(), procedure.outputs.end(), [&](const OutputSpec& out) {
        return names_a_time(out.read_as()) || names_a_time(out.meaning);
    });
}

void check_asked_time(State& s) {
    if (!asks_for_a_time(s.tokens) || gives_a_time(s.procedure)) return;
    s.add_doubt({DoubtKind::AskedResultForeign, "the question asks for a time, which this capability does not give",
                 "time", {}});
}

}  // namespace qo::input_reader
