// A stated condition that changes the capability's answer and that no input
// takes: "the circular plasmid" cut by an enzyme has one fragment fewer than
// the linear sequence the capability cuts. The reader's data name such
// conditions per capability; one the question writes (outside its values and
// what it turns down, and not negated: "non-circular", "not circular") is a
// doubt. So is a strand written from 3' to 5' ("3'-TACG-5'") for a capability
// that reads one from 5' to 3'.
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

bool is_prime(const Token& t) { return t.text == "'" || t.text == "′" || t.text == "’"; }

// Where a prime end "3'" or "5'" is written at k: its number, or 0.
int prime_end(std::span<const Token> t, std::size_t k) {
    if (k + 1 >= t.size() || t[k].kind != TokenKind::Number || !is_prime(t[k + 1]) || t[k + 1].space_before) return 0;
    return t[k].value == 3 ? 3 : t[k].value == 5 ? 5 : 0;
}

// Whether the question writes a strand from its 3' end to its 5' end
// ("3'→5'", "3'-TACG-5'", "3' to 5'").
bool written_three_to_five(std::span<const Token> t) {
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (prime_end(t, k) != 3) continue;
        for (std::size_t j = k + 2; j < t.size() && j <= k + 6; ++j) {
            if (prime_end(t, j) == 5) return true;
            if (prime_end(t, j) == 3) break;
        }
    }
    return false;
}

// Whether an input of the capability takes a strand written 5' to 3'.
bool reads_five_to_three(const Procedure& p) {
    for (const InputSpec& in : p.inputs) {
        const std::size_t five = in.meaning.find("5'"), three = in.meaning.find("3'");
        if (five != std::string::npos && three != std::string::npos && five < three) return true;
    }
    return false;
}

// "non-circular", "not circular", "isn't circular".
bool negated(const WordRun& run, std::size_t at) { return at > 0 && is_negation_word(run.words[at - 1]); }

}  // namespace

void check_stated_conditions(State& s) {
    if (reads_five_to_three(s.procedure) && written_three_to_five(s.tokens)) {
        s.add_doubt({DoubtKind::UntakenCondition,
                     "the question writes a strand from 3' to 5', which this capability reads from 5' to 3'", "3' to 5'",
                     {}});
        return;
    }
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
