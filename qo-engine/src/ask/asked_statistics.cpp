// An asked statistic the capability gives no result for: "the p-value of
// Tajima's D", "a confidence interval for theta", "the standard error of
// the slope". The number shown would be the statistic itself, not the one
// asked, so a wording of the reader's statistics that the question writes
// (outside its values and what it turns down) and none of the capability's
// own texts write is a doubt.
#include <algorithm>
#include <string>
#include <vector>

#include "ask/context_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

bool texts_write(const State& s, std::span<const std::string> phrase) {
    return std::any_of(s.words->texts.begin(), s.words->texts.end(),
                       [&](const std::vector<std::string>& t) { return phrase_in(phrase, t); });
}

}  // namespace

void check_asked_statistic(State& s) {
    if (s.pack.statistics.empty()) return;
    const WordRun run = word_run(s.tokens);
    const std::vector<bool> skip = passed_over_tokens(s.tokens, s.used);
    const std::vector<std::vector<std::string>>& phrases = s.index.statistics;
    for (std::size_t k = 0; k < phrases.size() && k < s.pack.statistics.size(); ++k) {
        if (!run.find(phrases[k], skip) || texts_write(s, phrases[k])) continue;
        const std::string& wording = s.pack.statistics[k];
        s.add_doubt({DoubtKind::AskedStatistic,
                     "the question asks for the '" + wording + "', which this capability does not give",
                     wording,
                     {}});
        return;
    }
}

}  // namespace qo::input_reader
