// The checks of a reading as a whole: an optional input the question
// mentions but that got no value; a qualifying word of the asked result that
// the question does not say; a word the capability never uses; and a word
// that tells this capability from one that takes the same inputs.
#include <algorithm>
#include <array>

#include "ask/asked_result.h"
#include "ask/clause_words.h"
#include "ask/declined_alternatives.h"
#include "ask/input_reader_state.h"
#include "qo/ask/question_reader.h"
#include "ask/question_words.h"
#include "ask/molar_units.h"
#include "ask/plotted_axes.h"
#include "ask/procedure_words.h"
#include "ask/question_units.h"
#include "ask/reader_words.h"
#include "ask/time_units.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

bool is_rare(const State& s, std::string_view word) { return is_rare_word(s.index, word); }

namespace {

constexpr std::array<std::string_view, 30> OPERATION_WORDS = {
    "divided", "divide", "ratio", "times", "plus", "minus", "multiplied", "multiply", "product", "squared",
    "square", "root", "twice", "double", "triple", "half", "adding", "add", "subtract", "subtracting",
    "difference", "quotient", "reciprocal", "inverse", "percent", "percentage", "fraction", "proportion",
    "total", "combined"};

constexpr std::size_t max_siblings = 64;

bool is_operation_word(std::string_view w) {
    return std::find(OPERATION_WORDS.begin(), OPERATION_WORDS.end(), w) != OPERATION_WORDS.end();
}

// "GC", "DNA", "ORF1": upper-case letters and digits, at least one letter.
bool capitalised(const Token& t) {
    std::size_t count = 0;
    bool letter = false;
    for (std::size_t i = 0; i < t.text.size();) {
        const char32_t c = utf8::decode(t.text, i);
        ++count;
        if (c >= U'0' && c <= U'9') continue;
        if (!((c >= U'A' && c <= U'Z') || unicode::is_uppercase(c))) return false;
        letter = true;
    }
    return count >= 2 && letter;
}

// Words of the question itself, never a subject of their own: "many" and
// "much" of "how many", a "convert" opening the question, and the small
// number words ("two loci").
bool question_word(std::span<const Token> tokens, std::size_t i) {
    const std::string& w = tokens[i].lower;
    if (i > 0 && tokens[i - 1].lower == "how" && (w == "many" || w == "much")) return true;
    if (w == "convert" && opens_clause(tokens, i)) return true;
    return is_number_word(w);
}

// "Na+", "Mg2+": a charge written onto a word is no operation.
bool ion_charge(std::span<const Token> tokens, std::size_t i) {
    if (tokens[i].text != "+" || tokens[i].space_before || i == 0 || tokens[i - 1].kind == TokenKind::Symbol) return false;
    return i + 1 == tokens.size() || tokens[i + 1].space_before || tokens[i + 1].kind == TokenKind::Symbol;
}

// "F+W+Y", "A/T", "helix/turn/sheet": a "+" or "/" written tight between
// two words, neither an input's or a result's symbol, joins names and is
// no operation ("Vmax/Km" still is one); so does "2+4" before a word.
bool joins_names(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    if (i == 0 || i + 1 >= t.size() || t[i].space_before || t[i + 1].space_before) return false;
    // A result's symbol that is a word in lower case joins too
    // ("helix/turn/sheet"); "z/c" divides.
    const auto plain_word = [&](const Token& w) {
        return w.kind == TokenKind::Word && !s.procedure.find_input(w.text) &&
               (!s.procedure.find_output(w.text) || (w.text == w.lower && w.text.size() >= 3));
    };
    if (t[i].text != "+" && t[i].text != "/") return false;
    // "the 2+4 rule", "the 2+4 (Wallace) Tm": numbers joined tight before a
    // word or a bracket name a rule.
    if (t[i - 1].kind == TokenKind::Number && t[i + 1].kind == TokenKind::Number)
        return i + 2 < t.size() && ((t[i + 2].kind == TokenKind::Word && !is_stop_word(t[i + 2].lower)) ||
                                    t[i + 2].text == "(");
    return plain_word(t[i - 1]) && plain_word(t[i + 1]);
}

// "-11 open / -1 extend", "match / mismatch / gap": a slash spaced on both
// sides between two labelled numbers or two words (no symbols) lists them; a plus so
// spaced between two words joins them ("Km + Vmax", "tmrca + total length").
bool separates(const Procedure& p, std::span<const Token> t, std::size_t i) {
    if (i < 1 || i + 1 >= t.size() || !t[i].space_before || !t[i + 1].space_before) return false;
    const auto word = [](const Token& w) { return w.kind == TokenKind::Word; };
    if (t[i].text == "+") return word(t[i - 1]) && word(t[i + 1]);
    // "helix / turn / sheet", "Bray-Curtis / Jaccard": words, no symbols of the capability.
    const auto plain_word = [&](const Token& w) {
        return word(w) && (w.lower == w.text || (!p.find_input(w.text) && !p.find_output(w.text) && w.text.size() > 2));
    };
    if (plain_word(t[i - 1]) && plain_word(t[i + 1])) return true;
    if (i < 2 || i + 2 >= t.size()) return false;
    const auto number = [](const Token& w) { return w.kind == TokenKind::Number; };
    return number(t[i - 2]) && word(t[i - 1]) && number(t[i + 1]) && word(t[i + 2]);
}

// "classic Chao1 (S_obs + F1^2/(2 F2))", "(F1^2 / 2F2)", "n(n-1)/N(N-1)":
// a slash between a formula's pieces inside brackets, or between two
// bracketed terms, restates a method; it asks for no division of its own.
bool in_formula_aside(std::span<const Token> t, std::size_t i) {
    if (i == 0 || i + 1 >= t.size() || t[i].text != "/") return false;
    const auto piece = [](const Token& w, std::string_view bracket) {
        return w.kind == TokenKind::Number || w.text == bracket || (w.kind == TokenKind::Word && w.text.size() <= 3);
    };
    if (!piece(t[i - 1], ")") || !piece(t[i + 1], "(")) return false;
    // "n(n-1)/N(N-1)": a bracketed term on each side.
    if (t[i - 1].text == ")" && i + 2 < t.size() && t[i + 2].text == "(" && !t[i].space_before) return true;
    int depth = 0;
    for (std::size_t k = i; k-- > 0;) {
        if (is_terminator(t[k])) return false;
        if (t[k].text == ")") ++depth;
        if (t[k].text == "(" && depth-- == 0) return true;
    }
    return false;
}

// "Fit v = Vmax S/(Km + S) to ...": an operator inside the capability's own
// law, written after one of its symbols and "=" with nothing but its
// symbols, numbers and operators, asks for no operation of its own.
bool inside_own_law(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    const auto own = [&](const Token& w) {
        const std::optional<Token> name = w.kind == TokenKind::Group ? bracketed_name(w) : std::nullopt;  // "[S]"
        const std::string& text = name ? name->text : w.text;
        return (w.kind == TokenKind::Word || name) && (s.procedure.find_input(text) || s.procedure.find_output(text));
    };
    const auto in_law = [&](const Token& w) {
        static constexpr std::string_view operators = "/+*^()-";
        return own(w) || w.kind == TokenKind::Number ||
               (w.kind == TokenKind::Symbol && w.text.size() == 1 && operators.find(w.text[0]) != std::string_view::npos);
    };
    std::size_t j = i;
    while (j > 0 && in_law(t[j - 1])) --j;
    if (j < 2 || t[j - 1].text != "=" || !own(t[j - 2])) return false;
    std::size_t words = 0;
    for (std::size_t k = j; k < t.size() && in_law(t[k]); ++k) words += own(t[k]);
    return words >= 2;
}

// Whether an input quotes the symbol as a value of its own ("show stop
// codons as '*'").
bool quoted_in_a_meaning(const Procedure& p, const std::string& symbol) {
    return std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec& in) {
        return std::find(in.reading.quoted.begin(), in.reading.quoted.end(), symbol) != in.reading.quoted.end();
    });
}

// "1/D" when a result is written "1/D" ("inverse Simpson 1/D"): the operator
// with its neighbours, as one of the result's formulas writes it, names that
// result.
bool written_in_a_result(const Procedure& p, std::span<const Token> t, std::size_t i) {
    if (i == 0 || i + 1 >= t.size() || t[i].space_before || t[i + 1].space_before) return false;
    const std::string written = t[i - 1].text + t[i].text + t[i + 1].text;
    return std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec& out) {
        return std::any_of(out.reading.written.begin(), out.reading.written.end(),
                           [&](const std::string& formula) { return formula.find(written) != std::string::npos; });
    });
}

// A method's double-barrelled name ("Eadie-Hofstee", "Jukes-Cantor"), both
// of its words capitalised, rare and not this capability's, names another
// capability wherever it is written: its first word.
std::optional<std::string> foreign_method_name(const State& s, std::size_t p, const Token& t) {
    if (t.text.find('-') == std::string::npos) return std::nullopt;
    std::optional<std::string> first;
    std::size_t pieces = 0;
    for (std::string_view piece : split_at(t.text, '-')) {
        std::size_t at = 0;
        if (piece.empty() || !unicode::is_uppercase(utf8::decode(piece, at))) return std::nullopt;  // a name's capitals
        std::string w = normalize_word(unicode::to_lower(piece));
        if (utf8::length(w) < 3 || !is_rare(s, w) || capability_has_word(s.index, p, w)) return std::nullopt;
        if (!first) first = std::move(w);
        ++pieces;
    }
    return pieces == 2 ? first : std::nullopt;
}

// "U/mg", "cells/mL": two short words with a tight "/" between.
bool short_ratio_unit(std::span<const Token> t, std::size_t i) {
    constexpr std::size_t longest = 5;
    if (i + 2 >= t.size() || t[i + 1].text != "/" || t[i + 1].space_before || t[i + 2].space_before) return false;
    return t[i].kind == TokenKind::Word && t[i + 2].kind == TokenKind::Word && utf8::length(t[i].text) <= longest &&
           utf8::length(t[i + 2].text) <= longest;
}

// "Hanes plot", "(Fitch)", "Tajima's": a capitalised surname that another
// capability's name carries, and this capability has not, names that one.
std::optional<std::string> foreign_surname(const State& s, std::size_t p, const Token& t) {
    std::string_view text = t.text;
    if (const std::size_t apostrophe = text.find('\''); apostrophe != std::string_view::npos)
        text = text.substr(0, apostrophe);
    std::size_t at = 0;
    if (text.size() < 3 || text.find('-') != std::string_view::npos || !unicode::is_uppercase(utf8::decode(text, at)))
        return std::nullopt;
    std::string w = normalize_word(unicode::to_lower(text));
    if (!s.index.proper_names.contains(w) || capability_has_word(s.index, p, w)) return std::nullopt;
    return w;
}

// Whether the name b holds exactly one word more than the name a, and
// shares at least two with it: "Local alignment score with affine gaps"
// beside "Local alignment score (Smith-Waterman, linear gaps)".
bool one_word_more(const std::vector<std::string>& a, const std::vector<std::string>& b, std::string_view word) {
    std::size_t shared = 0;
    for (const std::string& w : b) {
        if (std::binary_search(a.begin(), a.end(), w))
            ++shared;
        else if (w != word)
            return false;
    }
    return shared >= 2;
}

// "Smith-Waterman with affine gaps (...): what is the best local score":
// the one word by which a rival capability's name goes beyond this one's,
// rare and none of this capability's words, names the rival wherever it
// is written.
std::optional<std::string> foreign_name_word(const State& s, std::size_t p, const Token& t) {
    if (t.lower.find('-') != std::string::npos) return std::nullopt;
    std::string w = normalize_word(t.lower);
    if (!s.index.any_name_words.contains(w) || !is_rare(s, w) || capability_has_word(s.index, p, w)) return std::nullopt;
    const auto it = s.index.postings.find(w);
    if (it == s.index.postings.end()) return std::nullopt;
    const std::vector<std::string>& own = s.index.name_words[p].words;
    for (const WordPosting& posting : it->second) {
        const std::vector<std::string>& name = s.index.name_words[posting.capability].words;
        if (std::binary_search(name.begin(), name.end(), w) && one_word_more(own, name, w)) return w;
    }
    return std::nullopt;
}

// "15 snails, 9 leeches, 1 water boatman": a word in small letters right
// after a number read, or one word further, is what that number counts.
bool names_what_is_counted(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    if (capitalised(t[i])) return false;
    const auto read_number = [&](std::size_t k) { return t[k].kind == TokenKind::Number && s.used[k]; };
    return (i >= 1 && read_number(i - 1)) || (i >= 2 && t[i - 1].kind == TokenKind::Word && read_number(i - 2));
}

// "HWE chi2 for MN blood groups, 233 MM, 385 MN": a word written as the
// label of a value read elsewhere.
bool labels_elsewhere(const State& s, std::size_t i) {
    for (std::size_t k = 0; k < s.tokens.size(); ++k)
        if (k != i && s.used[k] && s.tokens[k].kind == TokenKind::Word && s.tokens[k].text == s.tokens[i].text) return true;
    return false;
}

// "Cross NN x Nn, what's P(nn)?": in a question crossing two genotypes,
// a word of genes in pairs is a genotype, never another capability's
// initialism ("NN", nearest-neighbour).
bool crossed_genotype(std::span<const Token> t, std::size_t i) {
    if (t[i].kind != TokenKind::Word || !genes_in_pairs(t[i].text)) return false;
    for (std::size_t k = 1; k + 1 < t.size(); ++k)
        if ((t[k].lower == "x" || t[k].text == "*") && t[k - 1].kind == TokenKind::Word && t[k + 1].kind == TokenKind::Word &&
            genes_in_pairs(t[k - 1].text) && genes_in_pairs(t[k + 1].text))
            return true;
    return false;
}

// A word an input declares calls its value the complement ("left" of a
// converted fraction): the capability's own, never foreign to it.
bool complement_word(const Procedure& p, std::string_view w) {
    for (const InputSpec& in : p.inputs)
        if (std::find(in.reading.complement.begin(), in.reading.complement.end(), w) != in.reading.complement.end())
            return true;
    return false;
}

// Tokens an earlier phase took as a value (a sequence written in a pair)
// are values, not words of the question, and are passed over.

std::optional<std::string> foreign_word(const State& s, std::size_t p) {
    // The alternative the question turns down ("rather than X") is not asked about.
    // So is an aside that turns down another capability ("(not Shannon)").
    const auto declined_spans = declined_words(s.tokens);
    const DeclinedAsides asides = declined_asides(s.index, s.procedure, s.tokens);
    const auto declined = [&](std::size_t i) { return inside_declined(declined_spans, i) || inside_any(asides.spans, i); };
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        const Token& t = s.tokens[i];
        if (declined(i) || (i > 0 && read_molar_after(s.tokens, i - 1))) continue;
        if (s.used[i] || t.kind != TokenKind::Word) continue;
        if (names_what_is_counted(s, i) || labels_elsewhere(s, i) || crossed_genotype(s.tokens, i)) continue;
        if (letters_of_its_sequence(s.procedure, t)) continue;
        if (!capitalised(t)) {
            if (const std::optional<std::string> w = foreign_method_name(s, p, t)) return w;
            if (const std::optional<std::string> w = foreign_surname(s, p, t)) return w;
            if (const std::optional<std::string> w = foreign_name_word(s, p, t)) return w;
            continue;
        }
        std::string w = normalize_word(t.lower);
        if (s.index.rarity.contains(w) && !capability_has_word(s.index, p, w)) return w;
    }
    const auto [start, end] = question_clause(s.tokens);
    for (std::size_t i = start; i < end && i < s.tokens.size(); ++i) {
        const Token& t = s.tokens[i];
        if (s.used[i] || question_word(s.tokens, i) || declined(i)) continue;
        // A unit after a number ("8 mM", "6.7 umol/min") names no subject.
        const bool after_in = i > 0 && s.tokens[i - 1].lower == "in" && short_ratio_unit(s.tokens, i);  // "in g/mol"
        if (after_in) {
            i += 2;
            continue;
        }
        // "0.8/h", "0.3 /day": a rate's unit, a slash and a time.
        if (t.text == "/" && i > 0 && s.tokens[i - 1].kind == TokenKind::Number && i + 1 < s.tokens.size() &&
            !s.tokens[i + 1].space_before && is_time_word(s.tokens[i + 1])) {
            ++i;
            continue;
        }
        if (i > 0 && (s.tokens[i - 1].kind == TokenKind::Number || s.tokens[i - 1].kind == TokenKind::Group)) {
            if (const std::optional<UnitMatch> unit = read_unit_after(s.tokens, i - 1)) {
                i += unit->count - 1;
                continue;
            }
            if (const std::optional<MolarUnit> unit = read_molar_after(s.tokens, i - 1)) {
                i += unit->count - 1;
                continue;
            }
            if (short_ratio_unit(s.tokens, i)) {  // "12 U/mg": a unit no table holds
                i += 2;
                continue;
            }
        }
        // "AB 48 / Ab 12 / aB 20": a slash set apart by spaces after a number separates values.
        const bool spaced_separator = t.text == "/" && t.space_before && i > 0 &&
                                      s.tokens[i - 1].kind == TokenKind::Number && i + 1 < s.tokens.size() &&
                                      s.tokens[i + 1].space_before;
        if (t.kind == TokenKind::Symbol && !spaced_separator &&
            (((t.text == "/" || t.text == "+") && !separates(s.procedure, s.tokens, i)) || t.text == "*" || t.text == "|") &&
            !plotted_ratio(s, i) && !joins_names(s, i) && !inside_own_law(s, i) && !in_formula_aside(s.tokens, i) &&
            !quoted_in_a_meaning(s.procedure, t.text) && !written_in_a_result(s.procedure, s.tokens, i) &&
            !ion_charge(s.tokens, i))
            return t.text;
        // "Give Vmax, Km and r2": a result's own symbol, written as it is.
        if (t.kind != TokenKind::Word || s.procedure.find_output(t.text)) continue;
        if (letters_of_its_sequence(s.procedure, t)) continue;
        if (names_what_is_counted(s, i) || labels_elsewhere(s, i) || crossed_genotype(s.tokens, i)) continue;
        if (is_manner_word(lower_without_apostrophes(t))) continue;
        if (t.lower == "squared" && i > 0 && s.tokens[i - 1].lower == "r") continue;  // "r squared"
        if (complement_word(s.procedure, t.lower)) continue;
        for (std::string_view piece : split_at(t.lower, '-')) {
            std::string w = normalize_word(piece);
            if (utf8::length(w) < 2) break;
            const bool has = capability_has_word(s.index, p, w);
            if ((capitalised(t) || is_operation_word(w)) && !has) return w;
            if (!s.index.rarity.contains(w)) break;
            if (is_rare(s, w) && !has) return w;
        }
    }
    return std::nullopt;
}

bool pair_less(const NameWordPair& a, const NameWordPair& b) {
    if (a.word != b.word) return a.word < b.word;
    if (a.hyphenated.has_value() != b.hyphenated.has_value()) return !a.hyphenated.has_value();
    return a.hyphenated.value_or("") < b.hyphenated.value_or("");
}

// The capability's keywords that few capabilities use: the short names
// biologists type ("K80", "Bray-Curtis") beside the words of its name.
// A keyword of two letters ("RF", "PD") counts as written whole.
std::vector<NameWordPair> rare_keyword_pairs(const State& s) {
    std::vector<NameWordPair> out;
    for (const std::string& keyword : s.words->weighed_keywords) {
        const std::string w = normalize_word(unicode::to_lower(keyword));
        if (utf8::length(w) == 2 && !is_stop_word(w) && is_rare(s, w)) {
            out.push_back({w, std::nullopt});
            continue;
        }
        for (NameWordPair& pair : name_word_pairs(keyword))
            if (is_rare(s, pair.word)) out.push_back(std::move(pair));
    }
    return out;
}

struct SiblingWords {
    TextSet words;      // every word
    TextSet bare;       // words written alone somewhere
    TextSet compounds;  // the hyphenated words ("semi-global")
};

SiblingWords sibling_words(const std::vector<NameWordPair>& pairs) {
    SiblingWords out;
    for (const NameWordPair& pair : pairs) {
        out.words.insert(pair.word);
        if (pair.hyphenated)
            out.compounds.insert(*pair.hyphenated);
        else
            out.bare.insert(pair.word);
    }
    return out;
}

// Whether one of this capability's words tells it from the sibling (none:
// it does not) and, if so, whether the question says it. A word the sibling
// lacks is said as written; a word the sibling has only inside a compound
// ("global" against "semi-global") is said only when written alone; a
// compound the sibling lacks ("p-distance" against "distance") only when
// written whole.
std::optional<bool> says_apart(const NameWordPair& pair, const SiblingWords& theirs, const TextSet& a,
                               const TextSet& b, const TextSet& qn) {
    if (!theirs.words.contains(pair.word)) {
        if (pair.hyphenated) return a.contains(pair.word) || b.contains(*pair.hyphenated);
        return qn.contains(pair.word);
    }
    if (!pair.hyphenated && !theirs.bare.contains(pair.word)) return a.contains(pair.word);
    if (pair.hyphenated && !theirs.compounds.contains(*pair.hyphenated)) return b.contains(*pair.hyphenated);
    return std::nullopt;
}

// Whether the question says one of the pairs that tell this capability from
// the sibling; those pairs are collected in `differ` when it is given.
bool said_apart(const std::vector<NameWordPair>& pairs, const SiblingWords& theirs, const TextSet& a,
                const TextSet& b, const TextSet& qn, std::vector<NameWordPair>* differ) {
    bool said = false;
    for (const NameWordPair& pair : pairs) {
        const std::optional<bool> says = says_apart(pair, theirs, a, b, qn);
        if (!says) continue;
        if (differ) differ->push_back(pair);
        said = said || *says;
    }
    return said;
}

// Whether the asked phrase names the result by a word its meaning gives
// after the head ("into centimorgans", "how far apart in cM" for "map
// distance in centimorgans (cM)").
bool asks_by_unit(const HeadWords& asked, std::string_view meaning, const std::vector<std::string>& head) {
    TextSet head_set;
    for (const std::string& h : head) head_set.insert(normalize_word(h));
    TextSet after_head;
    for (std::string& w : content_words(meaning))
        if (!head_set.contains(w)) after_head.insert(std::move(w));
    for (const std::vector<std::string>* words : {&asked.head, &asked.qualifiers})
        for (const std::string& a : *words)
            if (after_head.contains(normalize_word(a))) return true;
    return false;
}

// Whether the asked phrase names the result by its symbol ("Fit Km and
// Vmax", "theta_W of ..."; a one-letter symbol only written exactly and
// alone, "what's r for ..."), or names only the capability ("LD between
// ...", "Mutation-selection balance with ...", a yes-or-no "Are these in
// HWE?") and the result is its primary one.
bool names_the_result(const State& s, const HeadWords& asked, const OutputSpec& out) {
    const std::string lower = unicode::to_lower(out.symbol);
    if (utf8::length(lower) < 2) {
        // "Shannon H' in bits": the symbol, primed or not, after words that
        // name only the capability.
        const auto written = [&](const Token& t) { return t.text == out.symbol || t.text == out.symbol + "'"; };
        if (!asked.head.empty() && asked.head.back() == lower && std::any_of(s.tokens.begin(), s.tokens.end(), written)) {
            std::vector<std::string> before;
            for (std::size_t i = 0; i + 1 < asked.head.size(); ++i) before.push_back(normalize_word(asked.head[i]));
            if (before.empty() || names_only_the_capability(*s.words, before)) return true;
        }
    } else {
        for (const std::vector<std::string>* words : {&asked.head, &asked.qualifiers})
            for (const std::string& a : *words)
                for (std::string_view piece : split_at(a, '_'))
                    if (piece == lower) return true;
    }
    if (out.symbol != s.procedure.primary) return false;
    return asked.head.empty() ? clause_names_only_the_capability(s.procedure, *s.words, s.tokens)
                              : asks_only_the_capability(*s.words, s.tokens);
}

// Whether the question gives a value to an input by its symbol ("A = [2,
// 20]") or label that the sibling has no input of: the names tell them apart.
bool named_apart(const State& s, const Procedure& sibling) {
    for (std::size_t i = 0; i + 1 < s.tokens.size(); ++i) {
        const Token& t = s.tokens[i];
        if (t.kind != TokenKind::Word) continue;
        if (s.tokens[i + 1].text == "=" && s.procedure.find_input(t.text) && !sibling.find_input(t.text)) return true;
        // A label that placed a number ("AA has fitness 0.9" for w_AA).
        if (s.used[i] && input_labelled(s.procedure, t.text) && !input_labelled(sibling, t.text) &&
            !sibling.find_input(t.text))
            return true;
    }
    return false;
}

// Whether the question writes a result's symbol that the sibling gives no
// result of, not as a name given a value: one of two letters or more, or a
// letter with a prime ("H'" for H; a lone "a" or "z" may be a word).
bool symbol_apart(const State& s, const Procedure& sibling) {
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        const Token& t = s.tokens[i];
        if (t.kind != TokenKind::Word || (i + 1 < s.tokens.size() && s.tokens[i + 1].text == "=")) continue;
        std::string_view symbol = t.text;
        const bool primed = symbol.ends_with('\'') ||
                            (i + 1 < s.tokens.size() && s.tokens[i + 1].text == "'" && !s.tokens[i + 1].space_before);
        while (symbol.ends_with('\'')) symbol.remove_suffix(1);
        if (symbol.empty() || (symbol.size() < 2 && !primed)) continue;
        if (s.procedure.find_output(symbol) && !sibling.find_output(symbol)) return true;
    }
    return false;
}

// Whether the sibling is named after a method's surnames ("Eadie-Hofstee
// fit of Michaelis-Menten data") that the question does not write and this
// capability's name lacks, while this name opens with a word both share
// ("Michaelis-Menten nonlinear least-squares fit") or a plain lower-case
// one: the plain name is this capability, not the sibling's method. A name
// opening with a surname of its own ("Kimura distance") is no plain name.
bool surname_unsaid(const State& s, const Procedure& sibling, const TextSet& said) {
    const std::shared_ptr<const ProcedureWords> theirs = procedure_words(s.index, sibling);
    const ProcedureWords& own = *s.words;
    if (theirs->opening.empty() || own.opening.empty()) return false;
    for (const std::string& w : theirs->opening)
        if (!s.index.proper_names.contains(w) || own.name.contains(w) || said.contains(w)) return false;
    if (!own.opening_capitalised) return true;
    return std::all_of(own.opening.begin(), own.opening.end(), [&](const std::string& w) { return theirs->name.contains(w); });
}

// Whether a plot's axis written in the question ("1/v versus 1/[S]") is one
// of the capability's keywords and not the sibling's.
bool plotted_apart(const State& s, const Procedure& sibling) {
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        const std::optional<std::string> ratio = ratio_text(s.tokens, i);
        if (ratio && has_ratio_keyword(s.procedure, *ratio) && !has_ratio_keyword(sibling, *ratio)) return true;
    }
    return false;
}

// The plotted axis ("v/[S]") the question writes that is one of the
// sibling's keywords and not this capability's: the sibling's plot.
std::optional<std::string> sibling_plot(const State& s, const Procedure& sibling) {
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        const std::optional<std::string> ratio = ratio_text(s.tokens, i);
        if (ratio && has_ratio_keyword(sibling, *ratio) && !has_ratio_keyword(s.procedure, *ratio)) return ratio;
    }
    return std::nullopt;
}

}  // namespace

// A "/" written tight between two of the capability's inputs, or after a 1
// before an input: a plot's axis ("S/v against S", "1/v versus 1/[S]"), no
// operation of its own.
bool plotted_ratio(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    if (t[i].text != "/" || i == 0 || i + 1 >= t.size() || t[i].space_before || t[i + 1].space_before) return false;
    const auto input = [&](const Token& token) {
        const std::optional<Token> name = bracketed_name(token);
        return s.procedure.find_input(name ? name->text : token.text) != nullptr;
    };
    const bool one = t[i - 1].kind == TokenKind::Number && t[i - 1].text == "1";
    // "Y/(1-Y)": a bracketed term starting with an input or a 1.
    const bool bracket = t[i + 1].text == "(" && i + 2 < t.size() && !t[i + 2].space_before;
    const Token& right = bracket ? t[i + 2] : t[i + 1];
    const bool right_one = bracket && right.kind == TokenKind::Number && right.text == "1";
    return (one || input(t[i - 1])) && (right_one || input(right));
}

void check_mentioned_optional(State& s, const InputSpec& input) {
    if (input.type == "choice") return;
    const TextSet qn = question_word_set(s.tokens);
    for (const std::string& w : content_words(input.read_as())) {
        if (is_list_noun(w)) continue;
        if (qn.contains(w) && is_rare(s, w)) {
            s.add_doubt({DoubtKind::MentionedOptional,
                         "the question mentions '" + w + "' of the optional input " + input.symbol +
                             ", which is not read",
                         w, input.symbol});
            return;
        }
    }
}

void check_kind_of_mean(State& s, const std::string& target) {
    static constexpr std::array<std::string_view, 4> kinds = {"harmonic", "geometric", "arithmetic", "weighted"};
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out || out->reading.means.empty()) return;
    const TextSet qn = question_word_set(s.tokens);
    for (const std::string& kind : out->reading.means) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        if (qn.contains(normalize_word("mean")) && !qn.contains(normalize_word(kind))) {
            s.add_doubt({DoubtKind::UnsaidQualifier, "the result is the '" + kind + "' one, which the question does not say",
                         kind, {}});
            return;
        }
    }
}

namespace {

// "r^2", "r²", "r-squared", "r squared" for the result whose symbol is "r2".
bool writes_squared_symbol(std::span<const Token> t, std::string_view symbol) {
    if (symbol.size() < 2 || !symbol.ends_with('2')) return false;
    const std::string_view base = symbol.substr(0, symbol.size() - 1);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Word) continue;
        if (t[i].lower == std::string(base) + "-squared" || t[i].text == std::string(base) + "²") return true;
        if (t[i].text != base || i + 1 >= t.size()) continue;
        if (t[i + 1].lower == "squared") return true;
        if (t[i + 1].text == "^" && !t[i + 1].space_before && i + 2 < t.size() && t[i + 2].text == "2" &&
            !t[i + 2].space_before)
            return true;
    }
    return false;
}

}  // namespace

void check_target_qualifiers(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out || writes_squared_symbol(s.tokens, out->symbol)) return;
    // "q_eq?": the result written by its own symbol needs no more words.
    if (out->symbol.size() >= 2 &&
        std::any_of(s.tokens.begin(), s.tokens.end(), [&](const Token& t) { return t.text == out->symbol; }))
        return;
    const std::vector<Token> tokens = tokenize(out->read_as());
    std::vector<std::string> head = head_words(tokens, 0, tokens.size()).head;
    if (head.empty()) return;
    const HeadWords asked = asked_phrase(s.tokens);
    if (asks_by_unit(asked, out->read_as(), head) || names_the_result(s, asked, *out)) return;
    head.pop_back();
    const TextSet qn = question_word_set(s.tokens);
    for (const std::string& h : head) {
        for (std::string_view piece : split_at(h, '-')) {
            const std::string w = normalize_word(piece);
            if (is_content_word(w) && !qn.contains(w)) {
                s.add_doubt({DoubtKind::UnsaidQualifier,
                             "the result is the '" + w + "' one, which the question does not say", w, {}});
                return;
            }
        }
    }
}

bool names_by_a_rare_name_word(const State& s) {
    for (const Token& t : s.tokens) {
        if (t.kind != TokenKind::Word) continue;
        const std::string lower = lower_without_apostrophes(t);  // the pieces below view it
        for (std::string_view piece : split_at(lower, '-')) {
            const std::string w = normalize_word(piece);
            if (s.words->name.contains(w) && is_rare(s, w)) return true;
        }
    }
    return false;
}

void check_foreign_words(State& s) {
    const std::optional<std::size_t> p = capability_position(s.index, s.procedure.key);
    if (!p) return;
    if (auto w = foreign_word(s, *p))
        s.add_doubt({DoubtKind::ForeignWord,
                     "the question asks about '" + *w + "', which this capability does not mention", *w, {}});
}

namespace {

// Whether the question writes a word of the sibling's name that this
// capability's name lacks as its adverb ("globally" of "Global ...").
bool names_the_sibling_by_adverb(std::span<const Token> tokens, const std::vector<NameWordPair>& their_name,
                                 const std::vector<NameWordPair>& own_name) {
    for (const NameWordPair& pair : their_name) {
        if (pair.hyphenated) continue;
        const bool own = std::any_of(own_name.begin(), own_name.end(),
                                     [&](const NameWordPair& p) { return p.word == pair.word; });
        if (own) continue;
        const std::string adverb = pair.word + "ly";
        if (std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.lower == adverb; })) return true;
    }
    return false;
}

// Whether the asked phrase names the target by a word of its names that no
// result of the sibling has ("inbreeding coefficient" of the chi-square
// test's F, which the exact test does not give). `asked` holds the asked
// phrase's head words, normalised.
bool asks_by_a_word_the_sibling_lacks(const State& s, const std::vector<std::string>& asked, const std::string& target,
                                      const Procedure& sibling) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out || sibling.find_output(target)) return false;
    const TextSet& own = s.words->outputs[static_cast<std::size_t>(out - s.procedure.outputs.data())];
    const std::vector<TextSet>& theirs = procedure_words(s.index, sibling)->outputs;
    return std::any_of(asked.begin(), asked.end(), [&](const std::string& w) {
        return own.contains(w) &&
               std::none_of(theirs.begin(), theirs.end(), [&](const TextSet& words) { return words.contains(w); });
    });
}

// The end of the doubt of a sibling not told apart, which names it.
std::string told_from(const Procedure& sibling) { return ", which tells this capability from " + sibling.name; }

}  // namespace

bool doubts_its_sibling(const Doubt& d, const Procedure& sibling) {
    return d.kind == DoubtKind::UnsaidSiblingWord && d.text.ends_with(told_from(sibling));
}

void check_siblings(State& s, const std::optional<std::string>& target) {
    const std::vector<std::string> keys = signature_keys(s.index, s.procedure.inputs);
    if (keys.size() < 2) return;
    TextSet a, b;
    for (const Token& t : s.tokens) {
        if (t.kind != TokenKind::Word) continue;
        std::string w = lower_without_apostrophes(t);
        if (t.lower.find('-') == std::string::npos)
            a.insert(normalize_word(w));
        else
            b.insert(std::move(w));
    }
    const TextSet qn = question_word_set(s.tokens);
    const std::vector<NameWordPair> own_name = name_word_pairs(s.procedure.name);
    const DeclinedAsides turned_down = declined_asides(s.index, s.procedure, s.tokens);
    std::optional<std::vector<NameWordPair>> own_keywords;  // read only when the names leave a doubt
    std::optional<bool> asks_a_time_it_gives;               // ... and these when a sibling reaches them
    std::optional<std::vector<std::string>> asked_head;
    std::size_t walked = 0;
    for (const std::string& key : keys) {
        if (key == s.procedure.key) continue;
        if (++walked > max_siblings) break;
        const Procedure* sibling = s.pack.find_procedure(key);
        if (!sibling) continue;
        if (const std::optional<std::string> plot = sibling_plot(s, *sibling)) {
            s.add_doubt(DoubtKind::SiblingPlot,
                        "the question plots " + *plot + ", which tells " + sibling->name + " from this capability");
            return;
        }
        if (named_apart(s, *sibling) || plotted_apart(s, *sibling) || symbol_apart(s, *sibling) ||
            surname_unsaid(s, *sibling, a))
            continue;
        if (turned_down.capabilities.contains(key)) continue;  // "(not chi-square)"
        // "HWE test, not the exact one": the aside is passed over only by a
        // reading complete without it, which needs no telling apart either.
        if (turned_down.open_capabilities.contains(key)) continue;
        if (letters_rule_out(s, *sibling)) continue;          // a protein's input given bases
        // "When will only a quarter remain?": a time asked, which only this one gives.
        if (!asks_a_time_it_gives) asks_a_time_it_gives = asks_for_a_time(s.tokens) && gives_a_time(s.procedure);
        if (*asks_a_time_it_gives && !gives_a_time(*sibling)) continue;
        // "Inbreeding coefficient F from genotype counts": a result asked
        // by a word that no result of the sibling has.
        if (target && !asked_head) {
            asked_head.emplace();
            for (const std::string& h : asked_phrase(s.tokens).head)
                if (!is_stop_word(h)) asked_head->push_back(normalize_word(h));
        }
        if (target && asks_by_a_word_the_sibling_lacks(s, *asked_head, *target, *sibling)) continue;
        const std::vector<NameWordPair> their_name = name_word_pairs(sibling->name);
        std::vector<NameWordPair> differ;
        if (said_apart(own_name, sibling_words(their_name), a, b, qn, &differ) || differ.empty()) continue;
        // Keywords widen a difference the names make: told from the
        // sibling's name and keywords together.
        if (!own_keywords) own_keywords = rare_keyword_pairs(s);
        std::vector<NameWordPair> theirs = their_name;
        // Only rare words are weighed against them: a common one cannot matter.
        for (const std::string& keyword : procedure_words(s.index, *sibling)->weighed_keywords)
            for (NameWordPair& pair : name_word_pairs(keyword)) theirs.push_back(std::move(pair));
        // "Align the two short motifs ... globally": a word of the sibling's
        // name, written as its adverb, outweighs this one's keywords.
        if (said_apart(*own_keywords, sibling_words(theirs), a, b, qn, nullptr) &&
            !names_the_sibling_by_adverb(s.tokens, their_name, own_name))
            continue;
        std::sort(differ.begin(), differ.end(), pair_less);
        s.add_doubt({DoubtKind::UnsaidSiblingWord,
                     "the question does not say '" + differ[0].word + "'" + told_from(*sibling), differ[0].word, {}});
        return;
    }
}

}  // namespace qo::input_reader
