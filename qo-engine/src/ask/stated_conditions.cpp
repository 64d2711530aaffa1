// A stated condition that changes the capability's answer and that no input
// takes: "the circular plasmid" cut by an enzyme has one fragment fewer than
// the linear sequence the capability cuts. The reader's data name such
// conditions per capability; one the question writes (outside its values and
// what it turns down, and not negated: "non-circular", "not circular") is a
// doubt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/context_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

// "non-circular", "not circular", "isn't circular".
bool negated(const WordRun& run, std::size_t at) { return at > 0 && is_negation_word(run.words[at - 1]); }

}  // namespace

void check_stated_conditions(State& s) {
    if (s.procedure.untaken_conditions.empty()) return;
    const WordRun run = word_run(s.tokens);
    const std::vector<bool> skip = passed_over_tokens(s.tokens, s.used);
    const std::vector<std::vector<std::string>>& phrases = s.words->untaken;
    for (std::size_t k = 0; k < phrases.size() && k < s.procedure.untaken_conditions.size(); ++k) {
        const std::optional<std::size_t> at = run.find(phrases[k], skip);
        if (!at || negated(run, *at)) continue;
        const std::string& wording = s.procedure.untaken_conditions[k];
        s.add_doubt({DoubtKind::UntakenCondition,
                     "the question states '" + wording + "', a condition this capability takes no input for",
                     wording,
                     {}});
        return;
    }
}

}  // namespace qo::input_reader
