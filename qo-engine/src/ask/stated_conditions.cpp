// A stated condition that changes the capability's answer and that no input
// takes: "the circular plasmid" cut by an enzyme has one fragment fewer than
// the linear sequence the capability cuts. The reader's data name such
// conditions per capability; one the question writes (outside its values and
// what it turns down, and not negated: "non-circular", "not circular") is a
// doubt.
#include <algorithm>
#include <array>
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

constexpr std::array<std::string_view, 3> NEGATIONS = {"non", "not", "no"};

bool negated(const WordRun& run, std::size_t at) {
    return at > 0 && std::find(NEGATIONS.begin(), NEGATIONS.end(), run.words[at - 1]) != NEGATIONS.end();
}

}  // namespace

void check_stated_conditions(State& s) {
    if (s.procedure.untaken_conditions.empty()) return;
    const WordRun run = word_run(s.tokens);
    const std::vector<bool> skip = passed_over_tokens(s.tokens, s.used);
    for (const std::string& wording : s.procedure.untaken_conditions) {
        const std::vector<std::string> phrase = normalized_words_of_text(wording);
        const std::optional<std::size_t> at = run.find(phrase, skip);
        if (!at || negated(run, *at)) continue;
        s.add_doubt({DoubtKind::UntakenCondition,
                     "the question states '" + wording + "', a condition this capability takes no input for",
                     wording,
                     {}});
        return;
    }
}

}  // namespace qo::input_reader
