// An asked allele or group other than the one the result describes: the
// words the reader knows the result by label a noun with a letter or two ("frequency of allele
// A", "frequency of A") and the question labels the same noun otherwise
// ("the a allele", "allele a"), or any noun with the same letter in the
// other case: a doubt, since the number shown would be the other one's.
// Labels are compared as written: a and A differ. So, by words, is a noun
// the result's names qualify ("the recessive lethal allele") qualified by a
// word neither they, the capability's name nor its keywords write ("the
// normal allele"), or by "other" ("the other allele").
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/qualified_nouns.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

namespace {

struct Label {
    std::string noun;  // normalised
    std::string text;  // as written
};

// A short label as a label, not a little word: one letter, or two that are
// no stop word ("A1", "Rh", but not "in" or "of").
bool label_word(const Token& t) { return is_short_label(t) && (utf8::length(t.text) == 1 || !is_stop_word(t.lower)); }

// An adverb by its ending ("afterwards", "finally"): no noun an article opens.
bool adverb_like(std::string_view w) { return w.ends_with("wards") || (w.size() > 4 && w.ends_with("ly")); }

// The label written right after the noun at k ("allele A", "allele a at ...",
// "allele a afterwards"), if any; "a" before a noun of its own is an article
// ("strand a new ...").
std::optional<Label> label_after(std::span<const Token> t, std::size_t k) {
    if (k + 1 >= t.size() || !label_word(t[k + 1])) return std::nullopt;
    if (t[k + 1].text == "a" && k + 2 < t.size() && t[k + 2].kind == TokenKind::Word &&
        !is_stop_word(t[k + 2].lower) && !adverb_like(t[k + 2].lower))
        return std::nullopt;
    return Label{label_norm(t[k]), t[k + 1].text};
}

// The label written right before the noun at k ("the a allele", "the B
// allele"): only after "the", where a lone letter is no article.
std::optional<Label> label_before(std::span<const Token> t, std::size_t k) {
    if (k < 2 || !label_word(t[k - 1]) || t[k - 2].lower != "the") return std::nullopt;
    return Label{label_norm(t[k]), t[k - 1].text};
}

// The label written after the noun at k and "of" ("frequency of A").
std::optional<Label> label_of(std::span<const Token> t, std::size_t k) {
    if (k + 2 >= t.size() || t[k + 1].lower != "of") return std::nullopt;
    std::optional<Label> l = label_after(t, k + 1);
    if (l) l->noun = label_norm(t[k]);
    return l;
}

// The labels of tokens, each with the noun it labels; `skip` passes over
// tokens taken as values.
std::vector<Label> labels_of(std::span<const Token> t, const std::vector<bool>& skip) {
    std::vector<Label> out;
    const auto free = [&](std::size_t i) { return i >= skip.size() || !skip[i]; };
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!free(k) || !is_label_noun(t[k])) continue;
        if (auto l = label_after(t, k); l && free(k + 1)) out.push_back(*l);
        if (auto l = label_before(t, k); l && free(k - 1)) out.push_back(*l);
        if (auto l = label_of(t, k); l && free(k + 2)) out.push_back(*l);
    }
    return out;
}

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result's label the asked one differs from, if it does: one of the same
// noun written otherwise, or, whatever the noun, the same letter in the
// other case ("allele a" against "frequency of A").
const Label* differing_label(const std::vector<Label>& own, const Label& asked) {
    const Label* same_noun = nullptr;
    for (const Label& l : own) {
        if (l.text == asked.text) return nullptr;
        if (l.noun == asked.noun && !same_noun) same_noun = &l;
    }
    if (same_noun) return same_noun;
    for (const Label& l : own)
        if (same_letters(l.text, asked.text)) return &l;
    return nullptr;
}

bool holds(const std::vector<std::string>& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// A word of the asking clause, in small letters between "the" and one of
// those nouns as its head, that the capability never writes ("the normal
// allele" of a result for the lethal one), if any. Without `own`, the first
// such "the <word> <noun>" whatever the capability writes.
std::optional<std::size_t> foreign_qualifier(std::span<const Token> t, const std::vector<bool>& used,
                                             const QualifiedNouns* own) {
    const auto free = [&](std::size_t i) { return i >= used.size() || !used[i]; };
    const auto [start, end] = question_clause(t);
    for (std::size_t k = std::max<std::size_t>(start, 1); k < std::min(end, t.size()); ++k) {
        if (k < 2 || t[k - 2].lower != "the" || t[k - 1].text != t[k - 1].lower) continue;
        if (!free(k) || !free(k - 1) || !is_label_noun(t[k])) continue;
        // A noun the result labels with a letter ("allele A") is qualified
        // only by the words of its names: "the sickle allele" may be a.
        const bool labelled = own && holds(own->labelled, label_norm(t[k]));
        // "the other allele": the counterpart of the one the result labels.
        const bool other = t[k - 1].lower == "other" && (!own || !own->labelled.empty() || labelled);
        if (own && !labelled && !other && !holds(own->nouns, label_norm(t[k]))) continue;
        if (k + 1 < t.size() && t[k + 1].kind == TokenKind::Word && !is_stop_word(t[k + 1].lower)) continue;
        if (label_after(t, k)) continue;  // "the favoured allele A": its letter names it
        // "(the other allele is a)" states a label, it asks nothing.
        const bool stated = k + 1 < t.size() && (t[k + 1].lower == "is" || t[k + 1].text == "=");
        if (other) {
            if (!stated) return k;
            continue;
        }
        const std::vector<std::string>* words = own ? (labelled ? &own->names_words : &own->words) : nullptr;
        if (is_label_noun(t[k - 1]) && (!words || !holds(*words, label_norm(t[k - 1])))) return k;
    }
    return std::nullopt;
}

}  // namespace

void check_asked_label(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out) return;
    // The result's texts are read only for a question that may need them.
    const bool qualifies = foreign_qualifier(s.tokens, s.used, nullptr).has_value();
    const std::vector<Label> asked = labels_of(s.tokens, s.used);
    if (!qualifies && asked.empty()) return;
    const std::size_t at = static_cast<std::size_t>(out - s.procedure.outputs.data());
    const QualifiedNouns& qualified = s.words->qualified[at];
    if (const auto k = qualifies ? foreign_qualifier(s.tokens, s.used, &qualified) : std::nullopt) {
        const std::string& word = s.tokens[*k - 1].lower;
        s.add_doubt({DoubtKind::AskedLabelForeign,
                     "the question asks about the " + word + " " + s.tokens[*k].lower +
                         ", which is not the one the result describes",
                     word,
                     {}});
        return;
    }
    const std::vector<Label> own = labels_of(tokenize(out->read_as()), {});
    if (own.empty()) return;
    for (const Label& label : asked) {
        const Label* shown = differing_label(own, label);
        if (!shown) continue;
        s.add_doubt({DoubtKind::AskedLabelForeign,
                     "the question asks about the " + label.noun + " '" + label.text + "', but the result is for the " +
                         shown->noun + " '" + shown->text + "'",
                     label.text,
                     {}});
        return;
    }
}

}  // namespace qo::input_reader
