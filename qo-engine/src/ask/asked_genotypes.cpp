// An asked genotype for a result that is an allele's frequency, or an asked
// allele for a genotype's: "the frequency of aa homozygotes" answered with
// q gives q where q² was asked. The question asks for a genotype or an
// allele when the phrase naming the asked result ends in one ("the expected
// heterozygosity") or is a frequency of one ("the aa frequency", "the
// frequency of heterozygotes"); "heterozygote advantage" or "selection
// against aa" asks for neither. What the result is comes from its reader
// names (or meaning) up to a bracket (what it is, not what the bracket says of it:
// "frequency of the recessive lethal allele at time t (aa homozygotes never
// reproduce)").
#include <algorithm>
#include <array>
#include <cctype>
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

bool genotype_word(std::string_view w) {
    return w.starts_with("homozyg") || w.starts_with("heterozyg") || w.starts_with("genotyp");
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
bool one_of(const std::array<std::string_view, N>& list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

// "AA", "Aa", "aa": two letters of one gene.
bool letter_genotype(std::string_view w) {
    if (w.size() != 2) return false;
    const auto a = static_cast<unsigned char>(w[0]), b = static_cast<unsigned char>(w[1]);
    return std::isalpha(a) && std::isalpha(b) && std::tolower(a) == std::tolower(b);
}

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

// The first allele or genotype a text of the result names, up to a bracket.
Carrier carrier_of(std::string_view text) {
    const std::vector<Token> t = tokenize(text);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == TokenKind::Symbol && t[i].text == "(") break;
        if (t[i].kind != TokenKind::Word) continue;
        if (names_genotype(t[i])) return Carrier::Genotype;
        if (allele_word(t[i].lower) || allele_label_at(t, i)) return Carrier::Allele;
    }
    return Carrier::None;
}

// The result's reader names, or its meaning where they name neither.
Carrier result_carrier(const OutputSpec& out) {
    const Carrier named = carrier_of(out.read_as());
    return named != Carrier::None || out.read_as() == out.meaning ? named : carrier_of(out.meaning);
}

Carrier carrier_word(std::string_view w) {
    if (genotype_word(w) || letter_genotype(w)) return Carrier::Genotype;
    if (allele_word(w)) return Carrier::Allele;
    return Carrier::None;
}

bool share_word(std::string_view w) { return one_of(SHARE_WORDS, w); }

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
        if (one_of(PHRASE_ENDS, q)) break;
        if (const Carrier c = carrier_word(q); c != Carrier::None) return {c, q};
    }
    return {};
}

// Whether the token at i states a value: a number, or "=", "was" and the
// like before one.
bool states_value(std::span<const Token> t, std::size_t i) {
    if (i >= t.size()) return false;
    if (t[i].kind == TokenKind::Number) return true;
    return one_of(STATING_WORDS, t[i].lower) && i + 1 < t.size() && t[i + 1].kind == TokenKind::Number;
}

// A share of a genotype or an allele written in the asking clause outside
// the values and stating none ("X: frequency of aa homozygotes after 5
// generations", "the aa frequency"): the asked phrase of a question that
// opens with a heading names the heading.
Found share_phrase_carrier(std::span<const Token> t, const std::vector<bool>& skip) {
    const auto word = [&](std::size_t i) { return i < t.size() && t[i].kind == TokenKind::Word && !skip[i]; };
    const auto [start, end] = question_clause(t);
    for (std::size_t i = start; i < end && i < t.size(); ++i) {
        if (!word(i) || !share_word(t[i].lower)) continue;
        if (i > 0 && word(i - 1) && !states_value(t, i + 1))
            if (const Carrier c = carrier_word(t[i - 1].lower); c != Carrier::None) return {c, t[i - 1].text};
        if (!word(i + 1) || t[i + 1].lower != "of") continue;
        for (std::size_t k = i + 2; k < t.size() && k <= i + 5 && word(k) && !one_of(PHRASE_ENDS, t[k].lower); ++k) {
            const Carrier c = carrier_word(t[k].lower);
            if (c == Carrier::None) continue;
            std::size_t after = k + 1;
            while (word(after) && carrier_word(t[after].lower) != Carrier::None) ++after;
            if (!states_value(t, after)) return {c, t[k].text};
            break;
        }
    }
    return {};
}

}  // namespace

void check_asked_genotype(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out) return;
    Found asked = asked_carrier(asked_phrase(s.tokens));
    if (asked.carrier == Carrier::None) asked = share_phrase_carrier(s.tokens, passed_over_tokens(s.tokens, s.used));
    if (asked.carrier == Carrier::None) return;
    const Carrier result = result_carrier(*out);
    if (result == Carrier::None || result == asked.carrier) return;
    s.add_doubt({DoubtKind::AskedLabelForeign,
                 "the question asks about '" + asked.word + "', but the result is " +
                     (result == Carrier::Allele ? "an allele's" : "a genotype's"),
                 asked.word,
                 {}});
}

}  // namespace qo::input_reader
