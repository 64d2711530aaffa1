// A time asked of a capability none of whose results is a time ("Doubling
// time of the population with Leslie F ...", whose words the capability
// knows but whose answer it does not give).
#include <algorithm>
#include <string>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

void check_asked_time(State& s) {
    const HeadWords asked = asked_phrase(s.tokens);
    if (asked.head.empty() || normalize_word(asked.head.back()) != "time") return;
    const bool gives_a_time = std::any_of(s.procedure.outputs.begin(), s.procedure.outputs.end(), [](const OutputSpec& out) {
        return meaning_words(out.symbol, out.read_as()).contains("time") || meaning_words(out.symbol, out.meaning).contains("time");
    });
    if (gives_a_time) return;
    s.add_doubt({DoubtKind::AskedResultForeign, "the question asks for a time, which this capability does not give",
                 "time", {}});
}

}  // namespace qo::input_reader
