// Words that name a method, a model or a condition the capability does not
// take. Answering "F84 distance" with the edit distance, or "single-linkage
// clustering" with UPGMA, gives a number the question did not ask for, so
// such a word is a doubt:
//   - a name written as a name: a code of capitals and digits ("F84",
//     "HKY85", "Chao2") before a word of the capability's name, a compound
//     of capitalised names one not its own ("Tamura-Nei",
//     "Damerau-Levenshtein"), a capitalised possessive before a word of the
//     capability ("Ward's clustering"), a capitalised word before a word of
//     the capability's name ("Pielou evenness") other than a sentence's
//     first, and a first one no capability knows before a noun of a method
//     ("Contois model");
//   - a negated form of a word of the capability's name ("uncompetitive",
//     "non-competitive") the capability's texts do not write;
//   - a wording of the model's unoffered methods ("jackknife", "single
//     linkage") that none of the capability's texts write;
//   - a condition no input takes: a number after "with", "assuming",
//     "under" or "given" followed by words no input means ("with 2 degrees
//     of freedom", "with two degrees of freedom"), and what a question is
//     "allowing" that the capability never mentions ("allowing
//     multifurcations"), and a number after a word the capability writes
//     only with another ("of order 2" where it gives "order 1").
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/clause_words.h"
#include "ask/context_words.h"
#include "ask/declined_alternatives.h"
#include "ask/input_reader_state.h"
#include "ask/name_spellings.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/ascii.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

namespace {

constexpr std::array<std::string_view, 4> CONDITION_WORDS = {"with", "assuming", "under", "given"};
constexpr std::array<std::string_view, 2> ALLOWING_WORDS = {"allowing", "permitting"};
constexpr std::array<std::string_view, 3> NEGATING_PREFIXES = {"non-", "non", "un"};
// Nouns a method's name ends in ("Contois model", "Ward clustering").
constexpr std::array<std::string_view, 5> METHOD_NOUNS = {"model", "method", "clustering", "distance", "estimator"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

bool starts_upper(std::string_view text) {
    std::size_t at = 0;
    return !text.empty() && unicode::is_uppercase(utf8::decode(text, at));
}

bool has_inner_capital(std::string_view text) {
    std::size_t at = 0;
    utf8::decode(text, at);
    while (at < text.size())
        if (unicode::is_uppercase(utf8::decode(text, at))) return true;
    return false;
}

bool texts_write(const std::vector<std::vector<std::string>>& texts, std::span<const std::string> phrase) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::vector<std::string>& t) { return phrase_in(phrase, t); });
}

struct Checker {
    const State& s;
    std::size_t position;  // the capability's place in the index
    const std::vector<std::vector<std::string>>& texts = s.words->texts;

    bool holds(std::string_view w) const {
        const std::string n(w);
        return capability_has_word(s.index, position, n) || s.words->named.contains(n) ||
               s.words->results.contains(n) || texts_write(texts, std::span<const std::string>(&n, 1));
    }

    // Whether the word at token k is one of the capability's name words.
    bool name_word_at(std::size_t k) const {
        if (k >= s.tokens.size() || s.tokens[k].kind != TokenKind::Word) return false;
        for (std::string_view piece : split_at(s.tokens[k].lower, '-'))
            if (s.words->name.contains(normalize_word(piece))) return true;
        return false;
    }

    // "F84 distance", "HKY85", "Chao2 estimate": a code of letters and
    // digits, opening with a capital, before a word of the name.
    std::optional<std::string> code(std::size_t i) const {
        const Token& t = s.tokens[i];
        if (!starts_upper(t.text) || !ascii::has_digit(t.text) || t.text.find('-') != std::string::npos) return std::nullopt;
        const std::string w = normalize_word(t.lower);
        if (holds(w) || !name_word_at(i + 1)) return std::nullopt;
        return w;
    }

    // "Tamura-Nei", "Damerau-Levenshtein": every piece capitalised, one not
    // the capability's (a variant named beside the name it has).
    std::optional<std::string> compound(const Token& t) const {
        if (t.text.find('-') == std::string::npos) return std::nullopt;
        // The written pieces show the capitals; the lower-case ones, respelt
        // where misspelt ("Michealis-Menton"), are compared.
        const std::vector<std::string_view> written = split_at(t.text, '-');
        const std::vector<std::string_view> lower = split_at(t.lower, '-');
        if (written.size() < 2 || written.size() != lower.size()) return std::nullopt;
        std::size_t foreign = 0;
        bool misspelt = false;
        for (std::size_t k = 0; k < written.size(); ++k) {
            if (utf8::length(written[k]) < 2 || !starts_upper(written[k])) return std::nullopt;
            const std::string w = normalize_word(lower[k]);
            if (holds(w)) continue;
            ++foreign;
            misspelt = misspelt || misspells_a_name_word(w);
        }
        // Beside a piece of its own, a foreign piece names another method
        // unless it misspells a word of the name ("Lineweaver-Burke"); most
        // pieces its own name it by another of its names
        // ("Woolf-Augustinsson-Hofstee" of Eadie-Hofstee).
        if (foreign == 0 || (foreign < written.size() && misspelt) || 2 * foreign < written.size())
            return std::nullopt;
        return t.lower;
    }

    bool misspells_a_name_word(const std::string& w) const {
        return std::any_of(s.words->name.begin(), s.words->name.end(),
                           [&](const std::string& n) { return one_edit_apart(w, n); });
    }

    // "Ward's clustering": a capitalised possessive the capability does not
    // hold, before a word it does (a variant of what it computes; "Darwin's
    // finches" names no method).
    std::optional<std::string> possessive(std::size_t i) const {
        const Token& t = s.tokens[i];
        if (i + 1 >= s.tokens.size() || s.tokens[i + 1].kind != TokenKind::Word ||
            !holds(normalize_word(lower_without_apostrophes(s.tokens[i + 1]))))
            return std::nullopt;
        const std::size_t apostrophe = t.text.find('\'');
        if (apostrophe == std::string::npos || t.text.substr(apostrophe) != "'s") return std::nullopt;
        const std::string stem = t.text.substr(0, apostrophe);
        if (utf8::length(stem) < 3 || !starts_upper(stem) || stem.find('-') != std::string::npos) return std::nullopt;
        const std::string w = normalize_word(unicode::to_lower(stem));
        if (is_stop_word(w) || holds(w)) return std::nullopt;
        return w;
    }

    // "Pielou evenness", "LogDet distance": a capitalised word before a word
    // of the name; a sentence's first word ("Vole population") only with a
    // capital inside.
    std::optional<std::string> named_variant(std::size_t i) const {
        const Token& t = s.tokens[i];
        if (!starts_upper(t.text) || t.text.find('-') != std::string::npos || t.text.find('\'') != std::string::npos)
            return std::nullopt;
        const bool opens = i == 0 || (s.tokens[i - 1].kind == TokenKind::Symbol &&
                                      std::string_view(".?!:;").find(s.tokens[i - 1].text) != std::string_view::npos);
        const std::string w = normalize_word(t.lower);
        if (utf8::length(w) < 3 || is_stop_word(w) || holds(w)) return std::nullopt;
        if (opens && !has_inner_capital(t.text)) return opening_variant(w, i);
        if (!name_word_at(i + 1)) return std::nullopt;
        return w;
    }

    // "Ward clustering", "Contois model": a sentence's first word only when
    // no capability knows it and a noun of a method follows ("Vole
    // population" names none).
    std::optional<std::string> opening_variant(const std::string& w, std::size_t i) const {
        if (word_rarity(s.index, w) > 0.0f || i + 1 >= s.tokens.size()) return std::nullopt;
        const Token& next = s.tokens[i + 1];
        if (next.kind != TokenKind::Word) return std::nullopt;
        const std::string noun = normalize_word(lower_without_apostrophes(next));
        const bool method_noun = std::any_of(METHOD_NOUNS.begin(), METHOD_NOUNS.end(),
                                             [&](std::string_view m) { return normalize_word(m) == noun; });
        if (!method_noun) return std::nullopt;
        return w;
    }

    // "uncompetitive", "non-competitive": a name word turned into its opposite.
    std::optional<std::string> negated_name_word(const Token& t) const {
        const std::string lower = lower_without_apostrophes(t);
        for (std::string_view prefix : NEGATING_PREFIXES) {
            if (!lower.starts_with(prefix)) continue;
            std::string rest = lower.substr(prefix.size());
            if (!rest.empty() && rest.front() == '-') rest.erase(0, 1);
            if (utf8::length(rest) < 4) continue;
            const std::string base = normalize_word(rest);
            if (!s.words->name.contains(base)) continue;
            std::vector<std::string> whole = words_of_text(lower);
            for (std::string& w : whole) w = normalize_word(w);
            if (!texts_write(texts, whole) && !holds(normalize_word(lower))) return lower;
        }
        return std::nullopt;
    }
};

// A wording of the model's unoffered methods that the question writes and no
// text of the capability does.
std::optional<std::string> unsupported_wording(const Checker& c, const WordRun& run,
                                               const std::vector<bool>& passed_over) {
    const std::vector<std::vector<std::string>>& phrases = c.s.index.unoffered;
    const TextSet written(run.words.begin(), run.words.end());  // a phrase's first word must be
    for (std::size_t k = 0; k < phrases.size() && k < c.s.pack.unoffered.size(); ++k) {
        const std::vector<std::string>& phrase = phrases[k];
        if (phrase.empty() || !written.contains(phrase.front())) continue;
        if (!run.find(phrase, passed_over) || texts_write(c.texts, phrase) || (phrase.size() == 1 && c.holds(phrase.front()))) continue;
        return c.s.pack.unoffered[k];
    }
    return std::nullopt;
}

// The numbers the capability's texts write right before the word w ("1
// degree of freedom" in its method or an input's names), or right after it
// ("Hill number of order 1"): a condition it fixes.
enum class NumberSide { Before, After };
std::vector<double> fixed_numbers(const Procedure& p, std::string_view w, NumberSide side = NumberSide::Before) {
    std::vector<double> out;
    const auto scan = [&](std::string_view text) {
        const std::vector<Token> t = tokenize(text);
        for (std::size_t k = 0; k + 1 < t.size(); ++k) {
            const Token& number = side == NumberSide::Before ? t[k] : t[k + 1];
            const Token& word = side == NumberSide::Before ? t[k + 1] : t[k];
            if (number.kind == TokenKind::Number && word.kind == TokenKind::Word &&
                normalize_word(lower_without_apostrophes(word)) == w)
                out.push_back(number.value);
        }
    };
    scan(p.method);
    for (const InputSpec& in : p.inputs) scan(in.read_as());
    for (const OutputSpec& o : p.outputs) scan(o.read_as());
    return out;
}

// "with 2 degrees of freedom", "assuming three loci": a number no input took,
// after a word of condition, followed by words no input of the capability
// means, and that the capability either never mentions or fixes at another
// number.
std::optional<std::string> untaken_condition(const Checker& c, std::size_t i) {
    const State& s = c.s;
    const std::span<const Token> t = s.tokens;
    if (t[i].kind != TokenKind::Word || !one_of(CONDITION_WORDS, t[i].lower) || i + 2 >= t.size()) return std::nullopt;
    const Token& n = t[i + 1];
    const bool restated = std::find(s.restated_numbers.begin(), s.restated_numbers.end(), i + 1) != s.restated_numbers.end();
    if ((s.used[i + 1] && !restated) || s.input_of_number(i + 1)) return std::nullopt;
    std::optional<double> value;
    if (n.kind == TokenKind::Number && !unit_after(s, i + 1)) value = n.value;
    if (n.kind == TokenKind::Word)
        if (const std::optional<int> v = number_word_value(n.lower)) value = *v;
    if (!value) return std::nullopt;
    const Token& noun = t[i + 2];
    if (noun.kind != TokenKind::Word) return std::nullopt;
    const std::string w = normalize_word(lower_without_apostrophes(noun));
    if (is_stop_word(w) || !is_content_word(w) || s.words->inputs.contains(w)) return std::nullopt;
    if (c.holds(w)) {
        const std::vector<double> fixed = fixed_numbers(s.procedure, w);
        if (fixed.empty() || std::find(fixed.begin(), fixed.end(), *value) != fixed.end()) return std::nullopt;
    }
    return n.text + " " + noun.lower;
}

// "Hill number of order 2" read by a capability whose texts write "of
// order 1": a number no input took, after a word the capability writes
// only with other numbers.
std::optional<std::string> refixed_condition(const Checker& c, std::size_t i) {
    const State& s = c.s;
    const std::span<const Token> t = s.tokens;
    if (t[i].kind != TokenKind::Word || i + 1 >= t.size() || t[i + 1].kind != TokenKind::Number) return std::nullopt;
    if (s.used[i + 1] || s.input_of_number(i + 1) || unit_after(s, i + 1)) return std::nullopt;
    const std::string w = normalize_word(lower_without_apostrophes(t[i]));
    if (!is_content_word(w) || s.words->inputs.contains(w) || !c.holds(w)) return std::nullopt;
    const std::vector<double> fixed = fixed_numbers(s.procedure, w, NumberSide::After);
    if (fixed.empty() || std::find(fixed.begin(), fixed.end(), t[i + 1].value) != fixed.end()) return std::nullopt;
    return t[i].lower + " " + t[i + 1].text;
}

// "allowing multifurcations": what the question allows, a word the
// capability never mentions.
std::optional<std::string> allowed_condition(const Checker& c, std::size_t i) {
    const std::span<const Token> t = c.s.tokens;
    if (t[i].kind != TokenKind::Word || !one_of(ALLOWING_WORDS, t[i].lower)) return std::nullopt;
    for (std::size_t k = i + 1; k < t.size() && k <= i + 3 && t[k].kind == TokenKind::Word; ++k) {
        const std::string w = normalize_word(lower_without_apostrophes(t[k]));
        if (is_stop_word(w) || w == "for") continue;
        if (c.holds(w)) return std::nullopt;
        return t[i].lower + " " + t[k].lower;
    }
    return std::nullopt;
}

}  // namespace

void check_method_words(State& s) {
    const std::optional<std::size_t> position = capability_position(s.index, s.procedure.key);
    if (!position) return;
    const Checker c{s, *position};
    // What the question turns down ("rather than X", "(not X)") is not asked.
    const auto declined = declined_words(s.tokens);
    const DeclinedAsides asides = declined_asides(s.index, s.procedure, s.tokens);
    std::vector<bool> passed_over(s.tokens.size(), false);
    for (std::size_t i = 0; i < s.tokens.size(); ++i)
        passed_over[i] = s.used[i] || inside_declined(declined, i) || inside_any(asides.spans, i) ||
                         letters_of_its_sequence(s.procedure, s.tokens[i]);

    std::optional<std::string> method;
    std::optional<std::string> condition;
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        if (passed_over[i] || s.tokens[i].kind != TokenKind::Word) continue;
        const Token& t = s.tokens[i];
        if (!method) method = c.code(i);
        if (!method) method = c.compound(t);
        if (!method) method = c.possessive(i);
        if (!method) method = c.named_variant(i);
        if (!method) method = c.negated_name_word(t);
        if (!condition) condition = untaken_condition(c, i);
        if (!condition) condition = allowed_condition(c, i);
        if (!condition) condition = refixed_condition(c, i);
    }
    if (!method) method = unsupported_wording(c, word_run(s.tokens), passed_over);
    if (method)
        s.add_doubt({DoubtKind::UnofferedMethod,
                     "the question names '" + *method + "', a method or model this capability does not compute",
                     *method,
                     {}});
    if (condition)
        s.add_doubt({DoubtKind::UntakenCondition,
                     "the question states '" + *condition + "', a condition this capability takes no input for",
                     *condition,
                     {}});
}

}  // namespace qo::input_reader
