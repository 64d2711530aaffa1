// The direction of selection written in words ("s = 0.05 against A",
// "selection disfavours A by 5%", "A is favoured"), set on a selection
// coefficient declared to act for an allele or genotype or against one (for
// A, its fitness 1 + s; against aa).
//
// The rule: the question names the allele it writes the direction for. The
// same allele in the same direction keeps the value; the same allele in the
// other direction gives the value its other sign (fitness 1 - s for the one
// selected against is 1 + (-s)) where the coefficient is declared `signed`,
// and is a doubt where it is not; any other allele, a name that is no allele,
// or a value already written with a minus is a doubt, and the input is
// left empty: the coefficient relative to another allele is no longer s.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "ask/decimal_text.h"
#include "ask/input_reader_state.h"
#include "ask/reader_words.h"
#include "qo/text/unicode.h"

namespace qo::input_reader {

namespace {

// The allele or genotype a coefficient is declared to act on, and whether
// it favours it.
struct Direction {
    std::string allele;
    bool favours = false;
};

bool in(std::span<const std::string_view> list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

// A selection coefficient against aa, or one for A (fitness of A = 1 + s).
std::optional<Direction> declared_direction(const InputSpec& input) {
    if (!input.reading.favours.empty()) return Direction{input.reading.favours, true};
    if (!input.reading.against.empty()) return Direction{input.reading.against, false};
    return std::nullopt;
}

constexpr std::array<std::string_view, 12> against_words = {
    "against",     "disfavours",  "disfavors", "disfavour", "disfavor", "disfavoured",
    "disfavored",  "disfavouring", "disfavoring", "deleterious", "disadvantageous", "disadvantage"};
// Words between an allele written first and its direction: "A is
// (slightly) disfavoured", "A has a 5% advantage".
constexpr std::array<std::string_view, 12> before_words = {
    "is", "are", "has", "have", "a", "an", "the", "slightly", "strongly", "selectively", "fitness", "selective"};
constexpr std::array<std::string_view, 12> for_words = {
    "favours", "favors",   "favour",     "favor",       "favoured",   "favored",
    "favouring", "favoring", "advantageous", "beneficial", "fitter",   "advantage"};
// Words between a direction and the allele it names.
constexpr std::array<std::string_view, 13> between_words = {"the",        "of",          "an",         "allele",
                                                           "alleles",    "genotype",    "genotypes",  "homozygote",
                                                           "homozygotes", "homozygous", "on",         "for",
                                                           "acting"};

// A written allele or genotype of the declared one's letter: "A", "a", "aa", "Aa".
bool is_label(const Token& t, const Direction& d) {
    if (t.kind != TokenKind::Word || t.text.empty() || t.text.size() > 2 || d.allele.empty()) return false;
    const char letter = static_cast<char>(unicode::to_lower(d.allele.substr(0, 1))[0]);
    return std::all_of(t.text.begin(), t.text.end(),
                       [&](char c) { return c == letter || c == letter - 'a' + 'A'; });
}

// "a" before another word ("against a mutant") is an article; before a
// verb ("a is the favoured allele") or after "allele" ("against allele a
// with ...") it is the allele.
bool article(std::span<const Token> t, std::size_t k) {
    static constexpr std::array<std::string_view, 5> verbs = {"is", "are", "was", "has", "have"};
    if (k > 0 && (t[k - 1].lower == "allele" || t[k - 1].lower == "alleles")) return false;
    return t[k].text == "a" && k + 1 < t.size() && t[k + 1].kind == TokenKind::Word &&
           !in(between_words, t[k + 1].lower) && !in(verbs, t[k + 1].lower);
}

struct Written {
    std::size_t at = 0;           // the direction word
    bool favours = false;
    std::optional<std::string> allele;  // the allele it names, none when it names no allele
};

// "the recessive homozygote", "homozygous recessives", "the dominant
// allele": the genotype or allele written in words, in the declared
// allele's letter.
std::optional<std::string> worded_label(std::span<const Token> t, std::size_t i, bool homozygous, const Direction& d) {
    const bool recessive = t[i].lower == "recessive" || t[i].lower == "recessives";
    if (!recessive && t[i].lower != "dominant" && t[i].lower != "dominants") return std::nullopt;
    const std::string small = unicode::to_lower(d.allele.substr(0, 1));
    const std::string letter = recessive ? small : unicode::to_upper(small);
    const std::string next = i + 1 < t.size() ? t[i + 1].lower : std::string();
    if (homozygous || next == "homozygote" || next == "homozygotes" || t[i].lower.ends_with('s')) return letter + letter;
    if (next == "allele" || next == "alleles") return letter;
    return std::nullopt;
}

// The allele named after the direction word at k, skipping little words.
std::optional<std::string> named_after(std::span<const Token> t, std::size_t k, const Direction& d) {
    bool homozygous = false;
    for (std::size_t i = k + 1; i < t.size() && i <= k + 4; ++i) {
        if (t[i].kind == TokenKind::Word && (in(between_words, t[i].lower) || article(t, i))) {
            homozygous = homozygous || t[i].lower == "homozygous";
            continue;
        }
        if (is_label(t[i], d)) return t[i].text;
        return worded_label(t, i, homozygous, d);
    }
    return std::nullopt;
}

// Whether the direction word at k speaks of selection: right after
// "selection", "selected" or the coefficient's value ("s = 0.05 against").
bool about_selection(std::span<const Token> t, std::size_t k) {
    if (k == 0) return false;
    const Token& before = t[k - 1];
    return before.kind == TokenKind::Number || before.text == "%" || before.lower == "selection" ||
           before.lower == "selected" || before.lower == "selecting" || before.lower == "is";
}

// "A is favoured", "aa are disfavoured", "A has a 5% advantage": the allele
// written before the direction word, past the words of such a sentence.
std::optional<std::string> named_before(std::span<const Token> t, std::size_t k, const Direction& d) {
    bool joined = false;  // by "is", "has" and the like: "selection against A" has none
    for (std::size_t i = k; i-- > 0 && k - i <= 6;) {
        if (is_label(t[i], d) && !article(t, i)) {
            if (joined) return t[i].text;
            return std::nullopt;
        }
        const bool between = (t[i].kind == TokenKind::Word && in(before_words, t[i].lower)) ||
                             t[i].kind == TokenKind::Number || t[i].text == "%";
        if (!between) return std::nullopt;
        joined = joined || t[i].lower == "is" || t[i].lower == "are" || t[i].lower == "has" || t[i].lower == "have";
    }
    return std::nullopt;
}

std::optional<Written> written_direction(std::span<const Token> t, const Direction& d) {
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != TokenKind::Word) continue;
        // "negative selection on A", "positive selection for A".
        const bool signed_selection = (t[k].lower == "negative" || t[k].lower == "positive") && k + 1 < t.size() &&
                                      t[k + 1].lower == "selection";
        const bool against = in(against_words, t[k].lower) || (signed_selection && t[k].lower == "negative");
        if (!against && !signed_selection && !in(for_words, t[k].lower)) continue;
        const std::size_t word = signed_selection ? k + 1 : k;
        Written w{k, !against, named_after(t, word, d)};
        if (!w.allele) w.allele = named_before(t, k, d);
        if (w.allele || signed_selection || about_selection(t, k)) return w;
    }
    return std::nullopt;
}

std::string phrase_of(std::span<const Token> t, const Written& w) {
    return t[w.at].lower + (w.allele ? " " + *w.allele : std::string());
}

// "AA", "Aa", "aa": two letters of one gene.
bool genotype_label(const Token& t) { return t.kind == TokenKind::Word && t.text.size() == 2 && genes_in_pairs(t.text); }

// "aa having fitness 0.9": the number the coefficient took is called a
// fitness (1 - s or 1 + s), never the coefficient itself. So is one a
// genotype labels in a question that gives fitnesses ("aa has fitness 0.6
// and Aa 0.9").
bool called_a_fitness(std::span<const Token> t, std::size_t k) {
    constexpr std::size_t reach = 4;
    for (std::size_t i = k; i-- > 0 && k - i <= reach;) {
        if (t[i].kind == TokenKind::Number || t[i].text == "," || t[i].lower == "and") break;
        if (t[i].lower == "fitness" || t[i].lower == "fitnesses") return true;
    }
    const bool fitnesses = std::any_of(t.begin(), t.end(), [](const Token& w) {
        return w.lower == "fitness" || w.lower == "fitnesses";
    });
    const bool labelled = (k > 0 && genotype_label(t[k - 1])) || (k + 1 < t.size() && genotype_label(t[k + 1])) ||
                          (k + 2 < t.size() && t[k + 1].lower == "for" && genotype_label(t[k + 2]));
    return fitnesses && labelled;
}

// How the words call the number a fitness took, when not a fitness.
enum class Coefficient { none, written, lowering };

// "selection coefficients against the homozygotes are 0.1 (AA) and 0.3
// (aa)", "a 10% fitness disadvantage": the number a fitness took is called
// a selection coefficient or an advantage, never the fitness itself. Written
// as what selection against a genotype takes away ("against AA = 0.15"), it
// lowers the fitness from 1.
Coefficient called_a_coefficient(std::span<const Token> t, std::size_t k) {
    static constexpr std::array<std::string_view, 6> changes = {"advantage", "disadvantage", "cost",
                                                                "penalty",   "reduction",    "deficit"};
    if (k + 2 < t.size() && t[k + 1].text == "%")
        for (std::size_t j = k + 2; j < t.size() && j <= k + 3; ++j)
            if (in(changes, t[j].lower)) return Coefficient::written;
    const bool coefficients = std::any_of(t.begin(), t.end(), [](const Token& w) {
        return w.lower == "coefficient" || w.lower == "coefficients" || w.lower == "coeff" || w.lower == "coeffs" ||
               w.lower == "coef";
    });
    // "against AA = 0.15", "the coefficient against AA is 0.3": the genotype
    // the number is written for, past "=", ":" or a verb of being.
    static constexpr std::array<std::string_view, 5> links = {"=", ":", "is", "are", "was"};
    std::size_t before = k > 0 ? k - 1 : 0;
    while (before > 0 && before + 2 >= k && in(links, t[before].lower)) --before;
    const bool label_before = k > 0 && before < k && genotype_label(t[before]);
    if (label_before && before > 0 && in(against_words, t[before - 1].lower)) return Coefficient::lowering;
    // "0.1 (AA)", "0.2 for AA", "0.3 against aa": the genotype written after.
    static constexpr std::array<std::string_view, 4> openers = {"(", "for", "against", "on"};
    const bool labelled = label_before || (k + 1 < t.size() && genotype_label(t[k + 1])) ||
                          (k + 2 < t.size() && in(openers, t[k + 1].lower) && genotype_label(t[k + 2]));
    return coefficients && labelled ? Coefficient::written : Coefficient::none;
}

// 1 - s for a coefficient s, on its shortest decimal digits (0.85 for 0.15).
std::optional<double> fitness_from(double s) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, s);
    if (ec != std::errc()) return std::nullopt;
    return ask_text::decimal_complement(std::string(text, end));
}

// A relative fitness, no coefficient: "relative fitness of the mutant".
bool is_fitness(const InputSpec& input) {
    return input.meaning.find("fitness") != std::string::npos && input.meaning.find("coefficient") == std::string::npos;
}

void check_fitness_values(State& s) {
    for (const auto& [token, at] : s.pairs) {
        const InputSpec& input = s.procedure.inputs[at];
        if (!is_fitness(input) || !s.assigned(input)) continue;
        const auto it = s.values.find(input.symbol);
        const auto* value = it == s.values.end() ? nullptr : it->second.get_if<InputValue::Float>();
        // "fitness -0.03": no fitness is below zero; a change in fitness is.
        if (value && value->value < 0) {
            s.add_doubt({DoubtKind::CoefficientForFitness,
                         input.symbol + " is a fitness, but " + s.tokens[token].text +
                             " is below zero, as a change in fitness is",
                         {}, input.symbol});
            s.values.erase(it);
            continue;
        }
        const Coefficient called = called_a_coefficient(s.tokens, token);
        if (called == Coefficient::none) continue;
        if (called == Coefficient::lowering && value && value->value >= 0 && value->value <= 1)
            if (const std::optional<double> w = fitness_from(value->value)) {
                it->second = InputValue::Float{*w};  // "selection against AA = 0.15": w_AA = 0.85
                continue;
            }
        s.add_doubt({DoubtKind::CoefficientForFitness,
                     input.symbol + " is a fitness, but " + s.tokens[token].text +
                         " is written as a selection coefficient or an advantage",
                     {}, input.symbol});
        s.values.erase(input.symbol);
    }
}

}  // namespace

void set_selection_direction(State& s) {
    check_fitness_values(s);
    const bool any_word = std::any_of(s.tokens.begin(), s.tokens.end(), [](const Token& t) {
        return t.kind == TokenKind::Word && (in(against_words, t.lower) || in(for_words, t.lower) ||
                                             t.lower == "negative" || t.lower == "positive" || t.lower == "fitness" ||
                                             t.lower == "fitnesses");
    });
    if (!any_word) return;
    for (const InputSpec& input : s.procedure.inputs) {
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const auto* value = it->second.get_if<InputValue::Float>();
        if (!value) continue;
        const std::optional<Direction> declared = declared_direction(input);
        if (!declared) continue;
        const std::size_t at = static_cast<std::size_t>(&input - s.procedure.inputs.data());
        const auto pair = std::find_if(s.pairs.begin(), s.pairs.end(), [&](const auto& p) { return p.second == at; });
        if (pair != s.pairs.end() && called_a_fitness(s.tokens, pair->first)) {
            s.add_doubt({DoubtKind::FitnessForCoefficient,
                         input.symbol + " is a selection coefficient, but " + s.tokens[pair->first].text +
                             " is written as a fitness",
                         {}, input.symbol});
            s.values.erase(it);
            continue;
        }
        const std::optional<Written> written = written_direction(s.tokens, *declared);
        if (!written) continue;
        if (written->allele && *written->allele == declared->allele && value->value >= 0) {
            if (written->favours == declared->favours) continue;
            // Only a coefficient declared `signed` means the other direction
            // by its other sign; one that is a cost against the allele has
            // no sign to turn.
            if (input.reading.signed_value) {
                it->second = InputValue::Float{-value->value};
                continue;
            }
        }
        s.add_doubt({DoubtKind::SelectionDirection,
                     "the direction of selection written as '" + phrase_of(s.tokens, *written) + "' does not fit " +
                         input.symbol,
                     phrase_of(s.tokens, *written), input.symbol});
        s.values.erase(it);
    }
}

}  // namespace qo::input_reader
