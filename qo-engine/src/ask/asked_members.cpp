// A result that counts several things together (aromaticity: F, W and Y;
// GC content: G and C) asked of some of them only ("tryptophan share",
// "guanine content"): the number shown would count the others too, so the
// reading is asked back about. The reader's data name the things, each
// with its other spellings ("tryptophan/trp").
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

// The spellings of one thing, normalised.
std::vector<std::string> spellings(std::string_view member) {
    std::vector<std::string> out;
    for (std::string_view piece : split_at(member, '/'))
        if (!piece.empty()) out.push_back(normalize_word(piece));
    return out;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) out += k + 1 == names.size() ? " and " : ", ";
        out += names[k];
    }
    return out;
}

}  // namespace

void check_asked_members(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out || out->reading.together.empty()) return;
    const WordRun run = word_run(s.tokens);
    std::vector<std::string> all, named;
    for (const std::string& member : out->reading.together) {
        const std::vector<std::string> names = spellings(member);
        if (names.empty()) continue;
        all.push_back(names.front());
        const bool written = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return std::find(run.words.begin(), run.words.end(), n) != run.words.end();
        });
        if (written) named.push_back(names.front());
    }
    if (named.empty() || named.size() == all.size()) return;
    s.add_doubt({DoubtKind::AskedLabelForeign,
                 "the question asks about " + listed(named) + " alone, but this result counts " + listed(all) + " together",
                 named.front(), {}});
}

}  // namespace qo::input_reader
