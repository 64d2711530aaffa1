// Shares of genotypes and of alleles told apart. "The frequency of aa
// homozygotes" answered with q gives q where q² was asked, and "an aa
// frequency of 0.09" is no starting allele frequency of 0.09:
//   - a genotype asked of a result that is an allele's frequency, or an
//     allele of a genotype's, is a doubt. The question asks for one when the
//     phrase naming the asked result ends in it ("the expected
//     heterozygosity") or is a share of it ("the aa frequency", "the
//     frequency of heterozygotes"); "heterozygote advantage" or "selection
//     against aa" asks for neither;
//   - a share of one stating a number that an input of the other took is a
//     doubt, and the input is left empty; so is a share of people affected
//     ("affects 1 in 10000 newborns") that an allele's input took.
// A quantity's kind comes from its reader names (or meaning) outside
// brackets: "frequency of the recessive lethal allele at time t (aa
// homozygotes never reproduce)" is an allele's.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"

namespace qo::input_reader {

namespace {

enum class Carrier { None, Allele, Genotype };

// Carriers of a recessive allele are its heterozygotes.
bool genotype_word(std::string_view w) {
    return w.starts_with("homozyg") || w.starts_with("heterozyg") || w.starts_with("genotyp") ||
           w == "carrier" || w == "carriers";
}

bool allele_word(std::string_view w) { return w == "allele" || w == "alleles" || w == "allelic"; }

// The nouns of a share of a population: what a frequency of a genotype or
// an allele is asked by.
constexpr std::array<std::string_view, 10> SHARE_WORDS = {
    "frequency", "frequencies", "freq", "proportion", "fraction", "probability", "share", "percentage", "percent",
    "prevalence"};

// Words that end the phrase a share is of ("frequency of A under
// heterozygote advantage").
constexpr std::array<std::string_view, 12> PHRASE_ENDS = {
    "under", "in", "for", "at", "after", "with", "against", "by", "from", "among", "during", "when"};

// Words between a share and the value it states ("was 0.9", "= 0.3").
constexpr std::array<std::string_view, 11> STATING_WORDS = {
    "=", "of", "is", "was", "were", "are", "be", "equals", "about", "around", ":"};

template <std::size_t N>
bool in_words(const std::array<std::string_view, N>& list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

// "AA", "Aa", "aa": two letters of one gene.
bool letter_genotype(std::string_view w) { return w.size() == 2 && genes_in_pairs(w); }

bool names_genotype(const Token& t) {
    return t.kind == TokenKind::Word && (genotype_word(t.lower) || letter_genotype(t.text));
}

// "frequency of A": one letter after "of", an allele's label, unless a
// genotype's word follows ("of A homozygotes").
bool allele_label_at(std::span<const Token> t, std::size_t i) {
    return i > 0 && t[i - 1].lower == "of" && t[i].kind == TokenKind::Word && t[i].text.size() == 1 &&
           std::isalpha(static_cast<unsigned char>(t[i].text[0])) && !(i + 1 < t.size() && names_genotype(t[i + 1]));
}

struct Found {
    Carrier carrier = Carrier::None;
    std::string word;  // as written
};

// The first allele or genotype a quantity's text names outside brackets.
Carrier carrier_of(std::string_view text) {
    const std::vector<Token> t = tokenize(text);
    int depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == TokenKind::Symbol && (t[i].text == "(" || t[i].text == ")")) {
            depth = std::max(0, depth + (t[i].text == "(" ? 1 : -1));
            continue;
        }
        if (depth > 0 || t[i].kind != TokenKind::Word) continue;
        if (names_genotype(t[i])) return Carrier::Genotype;
        if (allele_word(t[i].lower) || allele_label_at(t, i)) return Carrier::Allele;
    }
    return Carrier::None;
}

// A quantity's reader names, or its meaning where they name neither.
template <class Spec>
Carrier quantity_carrier(const Spec& out) {
    const Carrier named = carrier_of(out.read_as());
    return named != Carrier::None || out.read_as() == out.meaning ? named : carrier_of(out.meaning);
}

Carrier carrier_word(std::string_view w) {
    if (genotype_word(w) || letter_genotype(w)) return Carrier::Genotype;
    if (allele_word(w)) return Carrier::Allele;
    return Carrier::None;
}

bool share_word(std::string_view w) { return in_words(SHARE_WORDS, w); }

// What the asked phrase asks a share of, or names as its head noun.
Found asked_carrier(const HeadWords& asked) {
    if (asked.head.empty()) return {};
    const std::string& last = asked.head.back();
    if (const Carrier c = carrier_word(last); c != Carrier::None) return {c, last};
    if (!share_word(last)) return {};
    if (asked.head.size() >= 2) {
        const std::string& before = asked.head[asked.head.size() - 2];
        if (const Carrier c = carrier_word(before); c != Carrier::None) return {c, before};
    }
    for (const std::string& q : asked.qualifiers) {
        if (in_words(PHRASE_ENDS, q)) break;
        if (const Carrier c = carrier_word(q); c != Carrier::None) return {c, q};
    }
    return {};
}

// The number the token at i states: a number, or one after "=", "was" and
// the like.
std::optional<std::size_t> value_at(std::span<const Token> t, std::size_t i) {
    if (i >= t.size()) return std::nullopt;
    if (t[i].kind == TokenKind::Number) return i;
    if (in_words(STATING_WORDS, t[i].lower) && i + 1 < t.size() && t[i + 1].kind == TokenKind::Number) return i + 1;
    return std::nullopt;
}

struct SharePhrase {
    Found found;
    std::optional<std::size_t> value;  // the number it states
};

// The share of a genotype or an allele written at token i, if any: "aa
// frequency", "frequency of aa homozygotes", with the number it states ("the
// aa frequency was 0.09"). `skip` passes over tokens.
std::optional<SharePhrase> share_phrase_at(std::span<const Token> t, const std::vector<bool>& skip, std::size_t i) {
    const auto word = [&](std::size_t k) { return k < t.size() && t[k].kind == TokenKind::Word && !skip[k]; };
    if (!word(i) || !share_word(t[i].lower)) return std::nullopt;
    if (i > 0 && word(i - 1))
        if (const Carrier c = carrier_word(t[i - 1].lower); c != Carrier::None)
            return SharePhrase{{c, t[i - 1].text}, value_at(t, i + 1)};
    if (!word(i + 1) || t[i + 1].lower != "of") return std::nullopt;
    for (std::size_t k = i + 2; k <= i + 5 && word(k) && !in_words(PHRASE_ENDS, t[k].lower); ++k) {
        const Carrier c = carrier_word(t[k].lower);
        if (c == Carrier::None) continue;
        std::size_t after = k + 1;
        while (word(after) && carrier_word(t[after].lower) != Carrier::None) ++after;
        return SharePhrase{{c, t[k].text}, value_at(t, after)};
    }
    return std::nullopt;
}

// A share stating no value in the asking clause outside the values ("X:
// frequency of aa homozygotes after 5 generations", "the aa frequency"):
// the asked phrase of a question that opens with a heading names the
// heading.
Found share_phrase_carrier(std::span<const Token> t, const std::vector<bool>& skip) {
    const auto [start, end] = question_clause(t);
    for (std::size_t i = start; i < end && i < t.size(); ++i)
        if (const std::optional<SharePhrase> p = share_phrase_at(t, skip, i); p && !p->value) return p->found;
    return {};
}

std::string whose(Carrier c) { return c == Carrier::Allele ? "an allele's" : "a genotype's"; }

}  // namespace

void check_asked_genotype(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out) return;
    Found asked = asked_carrier(asked_phrase(s.tokens));
    if (asked.carrier == Carrier::None) asked = share_phrase_carrier(s.tokens, passed_over_tokens(s.tokens, s.used));
    if (asked.carrier == Carrier::None) return;
    const Carrier result = quantity_carrier(*out);
    if (result == Carrier::None || result == asked.carrier) return;
    s.add_doubt({DoubtKind::AskedLabelForeign,
                 "the question asks about '" + asked.word + "', but the result is " + whose(result),
                 asked.word,
                 {}});
}

// Whether the words around the number at k say it is a share of people
// affected ("affects 1 in 10000 newborns", "an incidence of 1 in 2500",
// "1 in 4000 births are affected", "1 in 10,000 newborns have the
// disease"): a share of genotypes, never an allele's frequency.
bool affected_share(std::span<const Token> t, std::size_t k) {
    static constexpr std::array<std::string_view, 8> words = {"incidence", "prevalence", "affected", "disease",
                                                              "diseases",  "disorder",   "syndrome", "sufferers"};
    const auto affected = [&](const Token& w) {
        return w.kind == TokenKind::Word && (w.lower.starts_with("affect") || in_words(words, w.lower));
    };
    const auto ends = [](const Token& w) { return is_terminator(w) || w.text == "," || w.text == ":"; };
    if (k > 0 && (t[k - 1].text == "=" || t[k - 1].text == ":")) return false;  // "q = 0.3" names its value
    for (std::size_t j = k, seen = 0; j-- > 0 && seen < 4 && !ends(t[j]); ++seen)
        if (affected(t[j])) return true;
    // "1 in 10,000 newborns ...": the words after the whole ratio.
    const std::size_t last = k + 2 < t.size() && t[k + 1].lower == "in" && t[k + 2].kind == TokenKind::Number ? k + 2 : k;
    for (std::size_t j = last + 1, seen = 0; j < t.size() && seen < 6 && !ends(t[j]); ++j, ++seen)
        if (affected(t[j])) return true;
    return false;
}

void check_affected_shares(State& s) {
    for (std::size_t k = 0; k < s.tokens.size(); ++k) {
        const InputSpec* in = s.input_of_number(k);
        if (!in || !in->reading.fraction || quantity_carrier(*in) != Carrier::Allele || !affected_share(s.tokens, k))
            continue;
        const std::span<const Token> t = s.tokens;
        std::string written = t[k].text;  // "1 in 10000" as written
        if (k + 2 < t.size() && t[k + 1].lower == "in" && t[k + 2].kind == TokenKind::Number)
            written += " in " + t[k + 2].text;
        s.values.erase(in->symbol);
        s.add_doubt({DoubtKind::GenotypeForAllele,
                     "the question gives " + written + " for the share affected, but " + in->symbol + " is " +
                         whose(Carrier::Allele),
                     "affected", in->symbol});
        return;
    }
}

void check_stated_genotype(State& s) {
    check_affected_shares(s);
    const std::vector<bool> skip = passed_over_tokens(s.tokens, {});
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        const std::optional<SharePhrase> p = share_phrase_at(s.tokens, skip, i);
        if (!p || !p->value) continue;
        const InputSpec* in = s.input_of_number(*p->value);
        if (!in) continue;
        const Carrier taken = quantity_carrier(*in);
        if (taken == Carrier::None || taken == p->found.carrier) continue;
        // The input is left empty: the value is not the one it takes.
        s.values.erase(in->symbol);
        const bool percent = *p->value + 1 < s.tokens.size() && s.tokens[*p->value + 1].text == "%";
        s.add_doubt({DoubtKind::GenotypeForAllele,
                     "the question gives " + s.tokens[*p->value].text + (percent ? "%" : "") + " for '" +
                         p->found.word + "', but " +
                         in->symbol + " is " + whose(taken),
                     p->found.word, in->symbol});
        return;
    }
}

}  // namespace qo::input_reader
