// Values of inputs declared a fraction: a number the words call the
// complement of the fraction ("88% are parental types" of a recombinant
// fraction, "until 30% remains" of a converted one) is 1 minus it, by the
// words the input declares (`complement`); a share in words of the
// fraction's whole ("a quarter of the substrate") is its value; a value
// above 1 is no fraction ("from 1 in 10k" read as 1, "2 x 10 -3" as 2) and
// is left empty.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "ask/clause_words.h"
#include "ask/decimal_text.h"
#include "ask/input_reader_state.h"
#include "ask/number_words.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"

namespace qo::input_reader {

namespace {

constexpr std::size_t words_after = 6;
constexpr std::size_t words_before = 3;

bool ends_clause(const Token& t) {
    return t.text == "," || t.text == ";" || t.text == "." || t.text == "?" || t.text == ":" || t.lower == "and" ||
           t.lower == "but" || t.lower == "or" || t.kind == TokenKind::Number || t.kind == TokenKind::Group;
}

bool is_complement_word(const Token& t, const InputSpec& input) {
    if (t.kind != TokenKind::Word) return false;
    const std::string w = lower_without_apostrophes(t);
    const std::string n = normalize_word(w);
    return std::any_of(input.reading.complement.begin(), input.reading.complement.end(),
                       [&](const std::string& c) { return c == w || normalize_word(c) == n; });
}

enum class Complement { none, written, negated };

// Whether a complement word stands in the number's clause: up to six words
// after it ("88% of the progeny are parental"), or three before it ("the
// remaining 30%"), neither past a comma, "and" or another number; negated
// when a negation stands between ("88% are not parental").
Complement called_the_complement(std::span<const Token> t, std::size_t number, const InputSpec& input) {
    std::size_t seen = 0;
    bool negated = false;
    for (std::size_t k = number + 1; k < t.size() && seen < words_after; ++k) {
        if (t[k].text == "%") continue;
        if (ends_clause(t[k])) break;
        if (t[k].kind != TokenKind::Word) continue;
        if (is_complement_word(t[k], input)) return negated ? Complement::negated : Complement::written;
        negated = negated || is_negation_word(lower_without_apostrophes(t[k]));
        ++seen;
    }
    seen = 0;
    for (std::size_t k = number; k-- > 0 && seen < words_before;) {
        if (ends_clause(t[k])) break;
        if (t[k].kind != TokenKind::Word) continue;
        if (is_complement_word(t[k], input)) {
            const bool before = k > 0 && t[k - 1].kind == TokenKind::Word && is_negation_word(lower_without_apostrophes(t[k - 1]));
            return before ? Complement::negated : Complement::written;
        }
        ++seen;
    }
    return Complement::none;
}

// The complement of the value read for the number at `token`: by its decimal
// text when the value is that text's (or its percentage's), else 1 - value.
double complement_of(const State& s, std::size_t token, double value) {
    const Token& number = s.tokens[token];
    const bool percent = token + 1 < s.tokens.size() && s.tokens[token + 1].text == "%";
    const std::string text = percent ? ask_text::shifted_decimal(number.text, -2) : number.text;
    if (ask_text::read_decimal(text) == value)
        if (const std::optional<double> exact = ask_text::decimal_complement(text)) return *exact;
    return 1 - value;
}

// The thing the fraction is a share of, by the input's meaning: the word
// after "of the" ("fraction of the substrate converted": "substrate").
std::optional<std::string> whole_of(const InputSpec& input) {
    const std::vector<Token> words = tokenize(input.meaning);
    for (std::size_t k = 0; k + 1 < words.size(); ++k) {
        if (words[k].lower != "of") continue;
        std::size_t n = k + 1;
        if (n < words.size() && (words[n].lower == "the" || words[n].lower == "a")) ++n;
        if (n < words.size() && words[n].kind == TokenKind::Word) return normalize_word(words[n].lower);
        return std::nullopt;
    }
    return std::nullopt;
}

// "reach 30% substrate", "until 30% of the substrate?": a share of the whole
// that says nothing of what became of it may be the share converted or the
// share left. Only the whole follows the number, up to the clause's end,
// and no word of the input's own stands in the three words before it.
bool names_only_the_whole(std::span<const Token> t, std::size_t number, const InputSpec& input) {
    const std::optional<std::string> whole = whole_of(input);
    if (!whole) return false;
    std::size_t k = number + 1;
    if (k < t.size() && t[k].text == "%") ++k;
    if (k < t.size() && t[k].lower == "of") ++k;
    if (k < t.size() && t[k].lower == "the") ++k;
    if (k >= t.size() || t[k].kind != TokenKind::Word || normalize_word(t[k].lower) != *whole) return false;
    if (k + 1 < t.size() && !ends_clause(t[k + 1]) && t[k + 1].text != "?" && t[k + 1].text != "!") return false;
    const TextSet own = meaning_words(input.symbol, input.read_as());
    for (std::size_t j = number, seen = 0; j-- > 0 && seen < words_before;) {
        if (ends_clause(t[j])) break;
        if (t[j].kind != TokenKind::Word) continue;
        const std::string w = normalize_word(t[j].lower);
        if (w != *whole && own.contains(w)) return false;
        ++seen;
    }
    return true;
}

// The text the number was written as, for a doubt.
std::string written_text(const State& s, std::size_t input_at, double value) {
    for (const auto& [token, input] : s.pairs) {
        if (input != input_at) continue;
        const bool percent = token + 1 < s.tokens.size() && s.tokens[token + 1].text == "%";
        return s.tokens[token].text + (percent ? "%" : "");
    }
    return std::to_string(value);
}

// The share a word writes ("third", "quarters", "fifth"), as its
// denominator; none for any other word. "half" is read on its own.
std::optional<int> share_denominator(std::string_view w) {
    static constexpr std::array<std::pair<std::string_view, int>, 10> shares = {{{"third", 3},
                                                                                {"thirds", 3},
                                                                                {"quarter", 4},
                                                                                {"quarters", 4},
                                                                                {"fourth", 4},
                                                                                {"fourths", 4},
                                                                                {"fifth", 5},
                                                                                {"fifths", 5},
                                                                                {"tenth", 10},
                                                                                {"tenths", 10}}};
    for (const auto& [word, denominator] : shares)
        if (word == w) return denominator;
    return std::nullopt;
}

struct WordedShare {
    std::size_t share;  // the share word's token
    double value;
};

// "a quarter of the substrate", "two thirds of the substrate": a share in
// words, then "of (the)" and the whole, the share word's token and value;
// none elsewhere ("a quarter of a million" is a count).
std::optional<WordedShare> share_of_the_whole(std::span<const Token> t, std::size_t k, const std::string& whole) {
    if (k + 2 >= t.size() || t[k].kind != TokenKind::Word) return std::nullopt;
    const std::optional<int> denominator = share_denominator(t[k + 1].lower);
    if (!denominator) return std::nullopt;
    int numerator = 1;
    if (t[k].lower != "a" && t[k].lower != "one") {
        const std::optional<int> count = count_in_words(t[k]);
        if (!count || *count < 2 || *count >= *denominator) return std::nullopt;
        numerator = *count;
    }
    std::size_t w = k + 2;
    if (t[w].lower != "of") return std::nullopt;
    ++w;
    if (w < t.size() && t[w].lower == "the") ++w;
    if (w >= t.size() || t[w].kind != TokenKind::Word || normalize_word(t[w].lower) != whole) return std::nullopt;
    return WordedShare{k + 1, static_cast<double>(numerator) / *denominator};
}

}  // namespace

void read_worded_shares(State& s) {
    const InputSpec* fraction = nullptr;
    std::size_t at = 0;
    for (std::size_t i = 0; i < s.procedure.inputs.size(); ++i) {
        const InputSpec& input = s.procedure.inputs[i];
        if (input.type != "number" || s.assigned(input) || !input.reading.fraction) continue;
        if (fraction) return;
        fraction = &input;
        at = i;
    }
    if (!fraction) return;
    const std::optional<std::string> whole = whole_of(*fraction);
    if (!whole) return;
    std::optional<WordedShare> found;
    for (std::size_t k = 0; k < s.tokens.size() && !found; ++k)
        if (const std::optional<WordedShare> share = share_of_the_whole(s.tokens, k, *whole); share && !s.used[share->share])
            found = share;
    if (!found) return;
    // "a quarter or a third of the substrate", or two shares of it: which
    // one, the question must say.
    for (std::size_t k = 0; k < s.tokens.size(); ++k)
        if (k != found->share && s.tokens[k].kind == TokenKind::Word &&
            (share_denominator(s.tokens[k].lower) || s.tokens[k].lower == "half"))
            return;
    s.used[found->share] = true;
    s.values.insert_or_assign(fraction->symbol, InputValue::Float{found->value});
    s.pairs.emplace_back(found->share, at);
}

void read_complements(State& s) {
    for (const auto& [token, at] : s.pairs) {
        const InputSpec& input = s.procedure.inputs[at];
        if (input.reading.complement.empty()) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const auto* value = it->second.get_if<InputValue::Float>();
        if (!value || value->value < 0 || value->value > 1) continue;
        switch (called_the_complement(s.tokens, token, input)) {
            case Complement::none:
                if (names_only_the_whole(s.tokens, token, input)) {
                    s.add_doubt({DoubtKind::UnsaidShare,
                                 written_text(s, at, value->value) + " of the " + *whole_of(input) + " may be " +
                                     input.symbol + " or the " + *whole_of(input) + " left",
                                 {}, input.symbol});
                    s.values.erase(it);
                }
                break;
            case Complement::written: it->second = InputValue::Float{complement_of(s, token, value->value)}; break;
            case Complement::negated:
                s.add_doubt({DoubtKind::Negation,
                             "the words after " + s.tokens[token].text + " negate what " + input.symbol + " is the complement of",
                             {}, input.symbol});
                s.values.erase(it);
                break;
        }
    }
}

void set_aside_fractions_above_one(State& s) {
    for (std::size_t at = 0; at < s.procedure.inputs.size(); ++at) {
        const InputSpec& input = s.procedure.inputs[at];
        if (!input.reading.fraction) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        double v = 0;
        if (const auto* f = it->second.get_if<InputValue::Float>()) {
            v = f->value;
        } else if (const auto* i = it->second.get_if<InputValue::Integer>()) {
            v = static_cast<double>(i->value);
        } else {
            continue;
        }
        if (!(v > 1)) continue;
        s.add_doubt({DoubtKind::NotAFraction,
                     input.symbol + " is a fraction, but " + written_text(s, at, v) + " is written", {}, input.symbol});
        s.values.erase(it);
    }
}

}  // namespace qo::input_reader
