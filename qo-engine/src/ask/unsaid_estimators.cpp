// The estimate a result is, where the question names only what it
// estimates: "theta" of sequences has several estimates (Watterson's from
// the segregating sites, Tajima's from the pairwise differences), so a
// result declared one estimate of a quantity ("estimates": "theta") asks
// the question to say which ("estimator": "watterson", "segregating").
#include <algorithm>
#include <string>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"

namespace qo::input_reader {

void check_unsaid_estimator(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out || out->reading.estimates.empty() || out->reading.estimator.empty()) return;
    const TextSet qn = question_word_set(s.tokens);
    if (!qn.contains(normalize_word(out->reading.estimates))) return;
    const bool said = std::any_of(out->reading.estimator.begin(), out->reading.estimator.end(),
                                  [&](const std::string& w) { return qn.contains(normalize_word(w)); });
    if (said) return;
    const std::string& which = out->reading.estimator.front();
    s.add_doubt({DoubtKind::UnsaidQualifier, "the result is the '" + which + "' one, which the question does not say",
                 which, {}});
}

}  // namespace qo::input_reader
