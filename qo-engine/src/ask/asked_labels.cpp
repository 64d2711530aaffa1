// An asked allele or group other than the one the result describes: the
// result's meaning labels a noun with a letter or two ("frequency of allele
// A") and the question labels the same noun otherwise ("the a allele",
// "allele a"): a doubt, since the number shown would be the other one's.
// Labels are compared as written: a and A differ.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

namespace {

constexpr std::size_t longest_short_label = 2;

struct Label {
    std::string noun;  // normalised
    std::string text;  // as written
};

bool short_label(const Token& t) {
    return t.kind == TokenKind::Word && utf8::length(t.text) <= longest_short_label &&
           t.text.find('-') == std::string::npos;
}

std::string norm(const Token& t) { return normalize_word(lower_without_apostrophes(t)); }

bool is_noun(const Token& t) {
    return t.kind == TokenKind::Word && is_content_word(norm(t)) && !short_label(t);
}

// A short label as a label, not a little word: one letter, or two that are
// no stop word ("A1", "Rh", but not "in" or "of").
bool label_word(const Token& t) { return short_label(t) && (utf8::length(t.text) == 1 || !is_stop_word(t.lower)); }

// The label written right after the noun at k ("allele A", "allele a at ..."),
// if any; "a" before a noun of its own is an article ("strand a new ...").
std::optional<Label> label_after(std::span<const Token> t, std::size_t k) {
    if (k + 1 >= t.size() || !label_word(t[k + 1])) return std::nullopt;
    if (t[k + 1].text == "a" && k + 2 < t.size() && t[k + 2].kind == TokenKind::Word && !is_stop_word(t[k + 2].lower))
        return std::nullopt;
    return Label{norm(t[k]), t[k + 1].text};
}

// The label written right before the noun at k ("the a allele", "the B
// allele"): only after "the", where a lone letter is no article.
std::optional<Label> label_before(std::span<const Token> t, std::size_t k) {
    if (k < 2 || !label_word(t[k - 1]) || t[k - 2].lower != "the") return std::nullopt;
    return Label{norm(t[k]), t[k - 1].text};
}

std::vector<Label> meaning_labels(std::string_view meaning) {
    std::vector<Label> out;
    const std::vector<Token> t = tokenize(meaning);
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!is_noun(t[k])) continue;
        if (auto l = label_after(t, k)) out.push_back(*l);
        if (auto l = label_before(t, k)) out.push_back(*l);
    }
    return out;
}

}  // namespace

void check_asked_label(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out) return;
    const std::vector<Label> own = meaning_labels(out->meaning);
    if (own.empty()) return;
    const std::span<const Token> t = s.tokens;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (s.used[k] || !is_noun(t[k])) continue;
        const std::string noun = norm(t[k]);
        std::vector<const Label*> theirs;
        for (const Label& l : own)
            if (l.noun == noun) theirs.push_back(&l);
        if (theirs.empty()) continue;
        for (const std::optional<Label>& asked : {label_after(t, k), label_before(t, k)}) {
            if (!asked || (k + 1 < t.size() && s.used[k + 1]) || (k > 0 && s.used[k - 1])) continue;
            const bool matches =
                std::any_of(theirs.begin(), theirs.end(), [&](const Label* l) { return l->text == asked->text; });
            if (matches) continue;
            const Label& shown = *theirs.front();
            s.add_doubt("the question asks about the " + noun + " '" + asked->text + "', but the result is for the " +
                        noun + " '" + shown.text + "'");
            return;
        }
    }
}

}  // namespace qo::input_reader
