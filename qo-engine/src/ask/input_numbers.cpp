// The number phase: bare numbers placed on the number and integer inputs by
// the words around them and their units, greedily with a 1.5 margin; one
// left-over number may still fill one left-over required input whose meaning
// says nothing specific; then each placed number is checked against the
// words of the results and turned into its value.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "ask/clause_words.h"
#include "ask/context_words.h"
#include "ask/molar_units.h"
#include "ask/input_reader_state.h"
#include "ask/numbers_named_elsewhere.h"
#include "ask/integer_values.h"
#include "ask/question_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/time_units.h"
#include "ask/tokenizer.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

namespace {

// Integers beyond 2^53 cannot be told apart as doubles: "1e20" would stand
// for no particular whole number, so such a number is never taken as one.
constexpr double max_exact_whole = 9007199254740992.0;

struct Number {
    std::size_t position = 0;
    double value = 0;
    std::optional<UnitMatch> unit;
    bool percent = false;
    bool pure = true;
    bool molar = false;  // a molar unit follows ("50 mM")
    bool duration = false;  // a time, written with its unit ("5 years", "a 2-year ...")
    std::vector<ContextWord> context;
};

// "a 2-year generation time": a time unit joined to the number by a hyphen.
bool hyphened_time(std::span<const Token> t, std::size_t i) {
    return i + 2 < t.size() && t[i + 1].text == "-" && !t[i + 1].space_before && !t[i + 2].space_before &&
           is_time_word(t[i + 2]);
}

// "0.6 h-1", "0.6 h^-1": the unit written before k is a rate's.
bool inverted_unit(std::span<const Token> t, std::size_t k) {
    if (k >= t.size() || t[k].space_before) return false;
    if (t[k].kind == TokenKind::Number && t[k].value == -1) return true;
    if (t[k].text == "-" && k + 1 < t.size() && !t[k + 1].space_before && t[k + 1].kind == TokenKind::Number &&
        t[k + 1].value == 1)
        return true;
    return t[k].text == "^" || t[k].text == "⁻" || t[k].text.starts_with("⁻");
}

bool whole(double v) { return v - std::floor(v) == 0 && std::fabs(v) <= max_exact_whole; }

// Whether the number is a whole one for an integer input: a million written
// "1.5M" is.
bool takes_whole(const Number& n, const State& s) {
    if (n.percent) return false;
    if (const std::optional<double> million = million_after(s.tokens, n.position, s.procedure)) return whole(*million);
    return whole(n.value);
}

// A number written with a fraction, or as a percentage: no count at all
// (a whole number too large for a double is left unread as before).
bool written_as_a_part(const Number& n) { return n.percent || n.value != std::floor(n.value); }

Doubt not_whole_doubt(const InputSpec& input, const Number& n, const Token& number) {
    return {DoubtKind::NotWhole,
            input.symbol + " takes a whole number, but " + number.text + (n.percent ? "%" : "") + " is written", {},
            input.symbol};
}

// Whether the number at i is one the capability's name writes, beside the
// same word ("280 nm" of "Protein extinction coefficient at 280 nm"): it
// names the capability, it is no value.
bool in_capability_name(const State& s, const std::vector<Token>& name, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    const auto same_word = [](const Token& a, const Token& b) {
        return a.kind == TokenKind::Word && b.kind == TokenKind::Word && a.lower == b.lower;
    };
    for (std::size_t j = 0; j < name.size(); ++j) {
        if (name[j].kind != TokenKind::Number || name[j].text != t[i].text) continue;
        if (j > 0 && i > 0 && same_word(name[j - 1], t[i - 1])) return true;
        if (j + 1 < name.size() && i + 1 < t.size() && same_word(name[j + 1], t[i + 1])) return true;
    }
    return false;
}


bool small_whole(double v) { return v >= 0 && v <= 20 && v == std::floor(v); }

// Whether the question numbers classes or stages ("class 1", "stage 2").
bool numbers_classes(std::span<const Token> t) {
    for (std::size_t k = 0; k + 1 < t.size(); ++k)
        if ((t[k].lower == "class" || t[k].lower == "stage") && t[k + 1].kind == TokenKind::Number) return true;
    return false;
}

// Whether "of age" and a number stand twice or more ("of age 0, ... of age 1").
bool ages_name_classes(std::span<const Token> t) {
    std::size_t n = 0;
    for (std::size_t k = 0; k + 2 < t.size(); ++k)
        if (t[k].lower == "of" && t[k + 1].lower == "age" && t[k + 2].kind == TokenKind::Number) ++n;
    return n >= 2;
}

// "plot 1", "species 2", "age class 3", "class 0": a small whole number
// after a noun that things are numbered by names one of them.
// "the 2nd catch", "the 3rd generation": an ordinal, which counts nothing.
bool is_ordinal(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 4> endings = {"st", "nd", "rd", "th"};
    return i + 1 < t.size() && t[i + 1].kind == TokenKind::Word && !t[i + 1].space_before &&
           std::find(endings.begin(), endings.end(), t[i + 1].lower) != endings.end() &&
           t[i].text.find_first_not_of("0123456789") == std::string::npos;
}

bool is_label_number(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 31> nouns = {
        "species", "plot",  "quadrat", "pond",   "pool",  "site",   "meadow", "transect",  "class",        "island",
        "lake",    "occasion", "strain", "treatment", "replicate", "patch", "stream", "locus", "subpopulation", "classes",
        "stage",   "stages", "reaction", "chromosome", "chr", "figure", "fig", "table", "page", "lane", "well"};
    if (i == 0 || t[i - 1].kind != TokenKind::Word || !t[i].space_before) return false;
    // "from class 1 to 2", "age classes 1 to 3": the range's end names one too.
    if (t[i - 1].lower == "to" && i >= 2 && t[i - 2].kind == TokenKind::Number && is_label_number(t, i - 2)) return true;
    // "survival 0.3 from class 1 to 2 and 0.5 from 2 to 3": a step between
    // classes once the question has numbered them.
    if (t[i - 1].lower == "from" && i + 2 < t.size() && t[i + 1].lower == "to" && t[i + 2].kind == TokenKind::Number &&
        small_whole(t[i].value) && small_whole(t[i + 2].value) && numbers_classes(t))
        return true;
    // "1200 of age 0, 300 of age 1 and 80 of age 2": ages that name classes.
    if (t[i - 1].lower == "age" && i >= 2 && t[i - 2].lower == "of" && small_whole(t[i].value) &&
        t[i].text.find('.') == std::string::npos && ages_name_classes(t))
        return true;
    if (std::find(nouns.begin(), nouns.end(), t[i - 1].lower) == nouns.end()) return false;
    if (!small_whole(t[i].value) || t[i].text.find('.') != std::string::npos) return false;
    // "species 1, 2 and 3" may still be a list of counts: a label is followed
    // by a word, ":" or "(", or by a comma and a word ("quadrat 7, where").
    if (i + 2 < t.size() && t[i + 1].text == "," && t[i + 2].kind == TokenKind::Word) return true;
    // "from class 1 to class 2." ends a sentence.
    return i + 1 == t.size() || t[i + 1].kind == TokenKind::Word || t[i + 1].text == ":" || t[i + 1].text == "(" ||
           t[i + 1].text == "." || t[i + 1].text == ";" || t[i + 1].text == ")" ||
           (t[i + 1].kind == TokenKind::Group && t[i + 1].text.starts_with('('));  // "site 1 (3, 9, 0)"
}

// "Notebook, assay 7 — ...", "HW 4, Q1: ...", "Problem 3: ...", "Enzyme 2,
// sample 3: ...": a number after a word that numbers a task, a sample or a
// plot, in a lead-in of words (and such labels) before a dash, comma, colon
// or full stop, names that one.
bool is_lead_in_label(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 23> nouns = {
        "assay", "sample", "problem", "question", "exercise", "hw",  "homework", "q",        "lane",      "experiment",
        "trial", "table",  "figure",  "station",  "tube",     "part", "section", "plot",     "site",      "transect",
        "quadrat", "replicate", "enzyme"};
    const auto numbering = [&](std::size_t k) {
        return k > 0 && t[k - 1].kind == TokenKind::Word &&
               std::find(nouns.begin(), nouns.end(), t[k - 1].lower) != nouns.end();
    };
    if (i == 0 || i + 1 >= t.size() || !numbering(i)) return false;
    if (t[i].text.find('.') != std::string::npos) return false;
    const Token& after = t[i + 1];
    const bool separator = after.text == "," || after.text == ":" || after.text == "." ||
                           (after.text == "-" && after.space_before);
    if (!separator) return false;
    for (std::size_t k = 0; k + 1 < i; ++k)
        if (t[k].kind != TokenKind::Word && t[k].text != "," && !(t[k].kind == TokenKind::Number && numbering(k)))
            return false;
    return true;
}

// "marked on day 1, recaptured on day 3": a day's number after "day" names
// that day, for a capability that takes no time.
bool is_day_label(const State& s, std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 4> nouns = {"day", "night", "week", "visit"};
    if (i == 0 || t[i - 1].kind != TokenKind::Word) return false;
    if (std::find(nouns.begin(), nouns.end(), t[i - 1].lower) == nouns.end()) return false;
    const double v = t[i].value;
    if (!(v >= 1 && v <= 366 && v == std::floor(v)) || t[i].text.find('.') != std::string::npos) return false;
    return std::none_of(s.procedure.inputs.begin(), s.procedure.inputs.end(), [](const InputSpec& input) {
        return input.reading.time;
    });
}

bool is_month(const Token& t) {
    static constexpr std::array<std::string_view, 23> months = {
        "january", "february", "march", "april", "june", "july", "august", "september", "october", "november",
        "december", "jan", "feb", "mar", "apr", "jun", "jul", "aug", "sep", "sept", "oct", "nov", "dec"};
    if (t.kind != TokenKind::Word) return false;
    // "May" only written as the month's name.
    return t.text == "May" || std::find(months.begin(), months.end(), t.lower) != months.end();
}

bool is_day_of_month(const Token& t) {
    return t.kind == TokenKind::Number && t.value >= 1 && t.value <= 31 && t.value == std::floor(t.value) &&
           t.text.find('.') == std::string::npos;
}

// The days of a date written from i ("2, 9, 16 and 23 July", "July 2 and
// 9", "on 3 May 2021"): the positions of its numbers, none when the numbers
// are no date. A year after the month is the date's too.
std::vector<std::size_t> date_numbers(std::span<const Token> t, std::size_t i) {
    std::vector<std::size_t> days;
    const bool month_before = i > 0 && is_month(t[i - 1]) && t[i - 1].lower != "mar";
    std::size_t k = i;
    while (k < t.size() && is_day_of_month(t[k])) {
        days.push_back(k);
        std::size_t next = k + 1;
        while (next < t.size() && (t[next].text == "," || t[next].lower == "and" || t[next].text == "&")) ++next;
        if (next == k + 1 || next >= t.size() || !is_day_of_month(t[next])) {
            k = k + 1;
            break;
        }
        k = next;
    }
    if (days.empty()) return days;
    const bool month_after = k < t.size() && is_month(t[k]);
    if (!month_before && !month_after) return {};
    if (month_after && k + 1 < t.size() && t[k + 1].kind == TokenKind::Number && t[k + 1].value >= 1000) days.push_back(k + 1);
    return days;
}

// A calendar year: a whole number from 1000 to 2999 written with four
// digits and no noun after it ("in 2019 we caught", never "in 2000
// generations").
bool is_year(std::span<const Token> t, std::size_t k) {
    if (k >= t.size() || t[k].kind != TokenKind::Number || t[k].text.size() != 4 || t[k].value < 1000 ||
        t[k].value > 2999 || t[k].value != std::floor(t[k].value))
        return false;
    return !(k + 1 < t.size() && t[k + 1].kind == TokenKind::Word && is_content_word(t[k + 1].lower));
}

// The years written from i after "in", "since" or "from" ("from 2024 to
// 2027", "between 2019 and 2021"): the positions of both of a span's, none
// when they are no years.
std::vector<std::size_t> year_numbers(std::span<const Token> t, std::size_t i) {
    if (i == 0 || t[i].text.size() != 4) return {};
    const std::string& before = t[i - 1].lower;
    if (before != "in" && before != "since" && before != "from" && before != "between") return {};
    const bool spanned = i + 2 < t.size() && (t[i + 1].lower == "to" || t[i + 1].lower == "and" ||
                                              t[i + 1].lower == "until" || t[i + 1].text == "-");
    if (spanned && t[i + 2].text.size() == 4) {
        if (is_year(t, i + 2) && t[i].value >= 1000 && t[i].value <= 2999 && t[i].value < t[i + 2].value) return {i, i + 2};
        return {};
    }
    if (before == "from" || before == "between" || !is_year(t, i)) return {};
    return {i};
}

// "starting from 1 in 10k", "1 in 500 carriers": one in N is the ratio
// 1/N, written as a whole number N of 2 or more after "1 in".
std::optional<double> one_in_n(std::span<const Token> t, std::size_t i) {
    if (i + 2 >= t.size() || t[i].text != "1" || t[i + 1].lower != "in" || t[i + 2].kind != TokenKind::Number)
        return std::nullopt;
    const double n = t[i + 2].value;
    if (!(n >= 2) || !whole(n) || t[i + 2].text.starts_with('-')) return std::nullopt;
    return 1 / n;
}

// "100 cells", "30 snails": a whole number right before a plural noun of
// its own (a word in small letters of four or more letters ending in "s",
// not "ss", no stop word, no unit, not "per" or "/" after it) counts those
// things. It is never a time or a per-time rate, whatever its words.
bool counts_things(const State& s, const Number& n, const TextSet& own_words) {
    const std::span<const Token> t = s.tokens;
    const std::size_t k = n.position + 1;
    if (n.unit || n.percent || n.molar || !whole(n.value) || k >= t.size()) return false;
    const Token& noun = t[k];
    if (noun.kind != TokenKind::Word || noun.text != noun.lower || utf8::length(noun.lower) < 4) return false;
    if (!noun.lower.ends_with('s') || noun.lower.ends_with("ss") || is_stop_word(noun.lower)) return false;
    if (own_words.contains(normalize_word(noun.lower))) return false;
    return !(k + 1 < t.size() && (t[k + 1].lower == "per" || t[k + 1].text == "/"));
}

std::vector<Number> free_numbers(const State& s) {
    std::vector<Number> numbers;
    const std::span<const Token> t = s.tokens;
    // "5 or fewer rather than the default 10": a value turned down is none.
    const auto declined = declined_words(t);
    const std::vector<Token> name = tokenize(s.procedure.name);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Number || s.used[i]) continue;
        if (i > 0 && t[i - 1].text == "^") continue;
        if (names_no_value(t, i) || is_lead_in_label(t, i) || is_day_label(s, t, i)) continue;
        if (inside_declined(declined, i)) continue;
        if (in_capability_name(s, name, i)) continue;
        if (i + 1 < t.size() && plotted_ratio(s, i + 1)) continue;  // the 1 of "1/v"
        if (i >= 2 && one_in_n(t, i - 2)) continue;  // the N of "1 in N", read with its 1
        Number n;
        n.position = i;
        n.value = t[i].value;
        const std::optional<double> ratio = one_in_n(t, i);
        if (ratio) n.value = *ratio;
        n.unit = unit_after(s, i);
        n.percent = i + 1 < t.size() && t[i + 1].text == "%";
        n.pure = leaves_number_pure(s, n.unit);
        n.duration = (n.unit && is_duration(n.unit->unit) && !inverted_unit(t, i + 1 + n.unit->count)) || hyphened_time(t, i);
        const std::optional<MolarUnit> molar = read_molar_after(t, i);
        n.molar = molar.has_value();
        if (ratio) n.unit.reset();
        const std::size_t skip = ratio ? 2 : n.percent ? 1 : n.unit ? n.unit->count : molar ? molar->count : 0;
        n.context = context_words(t, i, skip);
        numbers.push_back(std::move(n));
    }
    return numbers;
}

// "load 50 mM substrate ... convert 75% of it": a concentration is no
// fraction, a percentage no concentration nor time, and a time no value of
// an input that is none, whatever the words around.
bool measure_fits(const Number& n, const InputSpec& input) {
    const bool concentration = input.reading.concentration;
    const bool fraction = input.reading.fraction;
    if (n.molar && fraction && !concentration) return false;
    if (n.percent && input.reading.time) return false;  // "until 25% is left" is no time
    // "a 2-year generation time" counts no generations; "a doubling time of 1 h" is no growth rate.
    if (n.duration && (!input.reading.time || input.reading.rate)) return false;
    return !(n.percent && concentration && !fraction);
}

bool unit_fits(const State& s, const Number& n, const InputSpec& input) {
    if (!measure_fits(n, input)) return false;
    // "the +1 terms": a number written with its plus sign counts nothing.
    if (input.reading.count && s.tokens[n.position].text.starts_with('+')) return false;
    if (!dimensioned(s.pack, input)) return n.pure;
    return n.unit && same_dimension(n.unit->unit, *kind_of(s.pack, input));
}

bool says_nothing_specific(const InputSpec& input) {
    for (const std::string& w : content_words(input.read_as()))
        if (!is_list_noun(w) && utf8::length(w) > 1) return false;
    return true;
}

bool output_matches(const State& s, const Number& n) {
    for (const OutputSpec& out : s.procedure.outputs) {
        TextSet words;
        for (std::string& w : content_words(out.read_as())) words.insert(std::move(w));
        if (context_score(n.context, words, s.index.rarity) > 0) return true;
    }
    return false;
}

bool lone_number_fits(const State& s, const Number& n, const std::vector<float>& row, const InputSpec& input) {
    for (float score : row)
        if (!(score == 0.0f)) return false;
    if (dimensioned(s.pack, input) || !n.pure) return false;
    if (input.type == "integer" && !takes_whole(n, s)) return false;
    return says_nothing_specific(input) && !output_matches(s, n);
}

// "a second sample of 95 contained 14 marked newts": a count right after
// "contained" (or "included") whose clause counts a whole just before.
bool contained_in_the_count_before(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 5> verbs = {"contained", "contains", "containing", "included",
                                                              "including"};
    if (i == 0 || std::find(verbs.begin(), verbs.end(), t[i - 1].lower) == verbs.end()) return false;
    constexpr std::size_t reach = 4;
    for (std::size_t k = i - 1; k-- > 0 && i - 1 - k <= reach;) {
        if (t[k].text == "," || t[k].text == ";" || t[k].text == "." || t[k].lower == "and") return false;
        if (t[k].kind == TokenKind::Number) return true;
    }
    return false;
}

// A count of part of an earlier count: "11 of them tagged", "of which 11".
bool counts_a_part(const State& s, const Number& n) {
    const std::span<const Token> t = s.tokens;
    const std::size_t i = n.position;
    // "8 of which had clipped fins" is a part; in "150 of which 24" the 150 is the whole.
    const bool whole_before_part = i + 3 < t.size() && t[i + 2].lower == "which" && t[i + 3].kind == TokenKind::Number;
    if (i + 2 < t.size() && t[i + 1].lower == "of" && is_part_pronoun(t[i + 2]) && !whole_before_part) return true;
    if (i >= 2 && t[i - 2].lower == "of" && t[i - 1].lower == "which") return true;
    return contained_in_the_count_before(t, i);
}

// "20 of the 50 gene copies", "20 copies out of the 50": the whole after a
// part, which only restates a total; the part is the value.
bool whole_after_a_part(const State& s, const Number& n) {
    const std::span<const Token> t = s.tokens;
    std::size_t k = n.position;
    if (k > 0 && t[k - 1].lower == "the") --k;
    if (k == 0 || t[k - 1].lower != "of") return false;
    --k;
    if (k > 0 && t[k - 1].lower == "out") --k;
    if (k > 0 && t[k - 1].kind == TokenKind::Word && k >= 2 && t[k - 2].kind == TokenKind::Number) --k;  // "20 copies"
    return k > 0 && t[k - 1].kind == TokenKind::Number;
}

// "among their 50 gene copies, 20 carried allele A": a whole after "among",
// before a comma and the part's number, only restates a total.
bool whole_before_a_part(const State& s, const Number& n) {
    const std::span<const Token> t = s.tokens;
    std::size_t k = n.position;
    if (k > 0 && (t[k - 1].lower == "the" || t[k - 1].lower == "their" || t[k - 1].lower == "its" ||
                  t[k - 1].lower == "these" || t[k - 1].lower == "those"))
        --k;
    if (k == 0 || t[k - 1].lower != "among") return false;
    for (std::size_t j = n.position + 1; j < t.size() && j <= n.position + 4; ++j) {
        if (t[j].kind == TokenKind::Number) return false;
        if (t[j].text == ",") return j + 1 < t.size() && t[j + 1].kind == TokenKind::Number;
    }
    return false;
}

// The numbers' inputs, column by column, once paired.
bool only_taken_inputs(const std::vector<float>& row, const Assignment& a) {
    for (std::size_t j = 0; j < row.size(); ++j) {
        if (!(row[j] > 0.0f)) continue;
        const bool taken = std::any_of(a.pairs.begin(), a.pairs.end(), [&](const auto& p) { return p.second == j; });
        if (!taken) return false;
    }
    return true;
}

// "clipped 45 fish, recaught 60, 7 had clipped fins": a number whose words
// name only inputs that larger numbers took is a part of one of them, not a
// rival for it.
bool part_of_a_larger(const std::vector<Number>& numbers, std::size_t r, const std::vector<float>& row,
                      const Assignment& a) {
    bool named = false;
    for (std::size_t j = 0; j < row.size(); ++j) {
        if (!(row[j] > 0.0f)) continue;
        named = true;
        const bool larger = std::any_of(a.pairs.begin(), a.pairs.end(), [&](const auto& p) {
            return p.second == j && numbers[p.first].value > numbers[r].value;
        });
        if (!larger) return false;
    }
    return named;
}

// The words naming the asked result ("the effective population size" of
// "... size of 20 breeding males") describe the answer, not the number
// written after them: they do not count as a result's words around it.
std::vector<ContextWord> without_asked_words(const State& s, const std::vector<ContextWord>& context) {
    TextSet asked;
    for (const std::string& w : target_words(s.tokens)) {
        asked.insert(normalize_word(w));
        // "Smith-Waterman with a gap penalty of 2": its pieces are the context's words.
        if (w.find('-') != std::string::npos)
            for (std::string_view piece : split_at(w, '-')) asked.insert(normalize_word(piece));
    }
    std::vector<ContextWord> rest;
    for (const ContextWord& c : context)
        if (!asked.contains(c.word)) rest.push_back(c);
    return rest;
}

// The noun right after a number names what it counts ("6 sampled gene
// copies", "3-mers"): the context's one word of the first weight after it.
bool noun_names(const Number& n, const TextSet& words) {
    return std::any_of(n.context.begin(), n.context.end(),
                       [&](const ContextWord& c) { return c.weight == noun_weight && words.contains(c.word); });
}

constexpr float noun_boost = 2.0f;

// "25 diploid individuals": a noun right after the number that names one
// input only leaves the number to that input, whatever words stand before.
void keep_the_noun_s(const Number& n, const std::vector<TextSet>& words, std::vector<float>& row) {
    std::optional<std::size_t> only;
    for (std::size_t j = 0; j < words.size(); ++j) {
        if (!noun_names(n, words[j])) continue;
        if (only) return;
        only = j;
    }
    if (!only || !(row[*only] > 0.0f)) return;
    for (std::size_t j = 0; j < row.size(); ++j)
        if (j != *only) row[j] = 0.0f;
    row[*only] *= noun_boost;  // and outweighs a rival whose noun does not name it
}

bool is_time_given(const Number& n) { return n.unit && n.pure && is_duration(n.unit->unit); }

// "after 12 minutes": a time written with its unit goes to the one input
// that is a time, whatever words stand before it ("product formed after"),
// and a number without one is then no time ("25 substrate at the start").
void place_times(const State& s, const std::vector<Number>& numbers, const std::vector<const InputSpec*>& inputs,
                 ScoreMatrix& scores) {
    std::optional<std::size_t> only;
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        if (!inputs[j]->reading.time) continue;
        if (only) return;
        only = j;
    }
    if (!only) return;
    const auto given = [&](const Number& n) { return is_time_given(n) && unit_fits(s, n, *inputs[*only]); };
    if (std::none_of(numbers.begin(), numbers.end(), given)) return;
    for (std::size_t r = 0; r < numbers.size(); ++r) {
        std::vector<float>& row = scores[r];
        if (!given(numbers[r])) {
            row[*only] = 0.0f;
            continue;
        }
        for (std::size_t j = 0; j < row.size(); ++j)
            if (j != *only) row[j] = 0.0f;
        row[*only] += 1.0f;
    }
}

// "Chi-square test of Hardy-Weinberg equilibrium: 55 homozygous dominant",
// "the chi-square statistic for 30 homozygous dominant": words after the
// number that name its input, with a heading or "for" before it.
bool heading_then_own_words(const State& s, const Number& n, const TextSet& own_words) {
    if (n.position == 0) return false;
    const Token& before = s.tokens[n.position - 1];
    if (before.text != ":" && before.lower != "for") return false;
    constexpr std::size_t own_words_after = 3;
    std::size_t taken = 0;
    for (std::size_t i = n.position + 1; i < s.tokens.size() && taken < own_words_after; ++i) {
        const Token& t = s.tokens[i];
        if (t.kind == TokenKind::Number || t.text == "," || t.text == ";" || t.text == ".") break;
        if (t.kind != TokenKind::Word) continue;
        ++taken;
        if (own_words.contains(normalize_word(t.lower))) return true;
    }
    return false;
}

// "starts at q = 0.2", "initially 2%", "currently at q = 0.2": a word of
// the start, before or after the number, for an input whose meaning is a
// starting value, says the number is that value, whatever result's symbol
// stands beside it.
bool starts_with_it(const Number& n, const TextSet& own_words) {
    static constexpr std::array<std::string_view, 10> start = {"start",   "starting", "starts", "initial", "initially",
                                                               "begin",   "current",  "currently", "now", "presently"};
    for (std::string_view w : start) {
        if (!own_words.contains(std::string(w))) continue;
        for (const ContextWord& c : n.context)
            if (std::find(start.begin(), start.end(), c.word) != start.end()) return true;
    }
    return false;
}

// "species of 10 or fewer individuals counted as rare": the first word after
// the number, past "or", is the input's own and no result's.
bool followed_by_its_own_word(const State& s, const Number& n, const TextSet& own_words) {
    for (std::size_t k = n.position + 1; k < s.tokens.size() && k <= n.position + 2; ++k) {
        const Token& t = s.tokens[k];
        if (t.kind != TokenKind::Word) return false;
        if (t.lower == "or") continue;
        const std::string w = normalize_word(t.lower);
        if (!own_words.contains(w)) return false;
        return std::none_of(s.procedure.outputs.begin(), s.procedure.outputs.end(), [&](const OutputSpec& out) {
            return meaning_words(out.symbol, out.read_as()).contains(w);
        });
    }
    return false;
}

// Whether the word just before a number, past a link word or sign, is a
// result's noun and not the input's own: "pH at which it has charge +1".
// A preposition ("until 25%") names no result.
bool result_word_just_before(const State& s, const Number& n, const TextSet& own_words) {
    static constexpr std::array<std::string_view, 8> links = {"is", "of", "a", "an", "the", "be", "equal", "equals"};
    static constexpr std::array<std::string_view, 12> prepositions = {"until", "till", "to",     "at", "for",  "after",
                                                                      "by",    "with", "within", "in", "from", "before"};
    for (std::size_t k = n.position; k-- > 0;) {
        const Token& t = s.tokens[k];
        if (t.kind != TokenKind::Word) {
            if (t.text == "=" || t.text == ":") continue;
            return false;
        }
        if (std::find(links.begin(), links.end(), t.lower) != links.end()) continue;
        const std::string w = normalize_word(t.lower);
        if (is_stop_word(w) || own_words.contains(w) ||
            std::find(prepositions.begin(), prepositions.end(), t.lower) != prepositions.end())
            return false;
        return std::any_of(s.procedure.outputs.begin(), s.procedure.outputs.end(), [&](const OutputSpec& out) {
            return meaning_words(out.symbol, out.read_as()).contains(w);
        });
    }
    return false;
}

// Whether the words before a paired number describe a result rather than
// its input; if so the doubt is added. The value stays, to be checked,
// unless the word just before it is a result's: then it is no input's.
bool describes_a_result(State& s, const Number& n, const InputSpec& input) {
    const TextSet own_words = meaning_words(input.symbol, input.read_as());
    if (noun_names(n, own_words) || heading_then_own_words(s, n, own_words) || starts_with_it(n, own_words) ||
        followed_by_its_own_word(s, n, own_words))
        return false;
    if (is_time_given(n) && input.reading.time) return false;  // its unit names it
    const float own = context_score(n.context, own_words, s.index.rarity);
    const std::vector<ContextWord> around = without_asked_words(s, n.context);
    for (const OutputSpec& out : s.procedure.outputs) {
        if (context_score(around, meaning_words(out.symbol, out.read_as()), s.index.rarity) > own) {
            s.add_doubt({DoubtKind::ResultWords,
                         "the words before " + s.tokens[n.position].text + " describe a result, not " + input.symbol,
                         {}, input.symbol});
            return result_word_just_before(s, n, own_words);
        }
    }
    return false;
}

InputValue number_value(const State& s, const Number& n, const InputSpec& input) {
    if (dimensioned(s.pack, input)) return InputValue::Text{s.tokens[n.position].text + " " + n.unit->text};
    if (n.percent && !input.reading.percentage)
        return InputValue::Float{n.value / 100};
    if (const std::optional<double> million = million_after(s.tokens, n.position, s.procedure)) {
        if (input.type == "integer") return integer_value(*million).value_or(InputValue::Float{*million});
        return InputValue::Float{*million};
    }
    if (input.type == "integer") return integer_value(n.value).value_or(InputValue::Float{n.value});
    // A dimensionless unit other than "%" keeps its factor: "5 mg/kg" is 5e-6.
    if (!n.percent && n.unit && pure_unit_factor(*n.unit) != 1.0)
        return InputValue::Float{n.value * pure_unit_factor(*n.unit)};
    return InputValue::Float{n.value};
}

// The sum of a list of whole numbers, or none.
std::optional<double> whole_sum(const json::Value& list) {
    if (!list.is_array() || list.size() < 2) return std::nullopt;
    double sum = 0;
    for (const json::Value& item : list.as_array()) {
        if (!item.is_number()) return std::nullopt;
        const double v = std::strtod(item.number_text().c_str(), nullptr);
        if (!whole(v)) return std::nullopt;
        sum += v;
    }
    return sum;
}

// "7 moths of species A, 4 of B, 2 of C": a number whose words lead by a
// comma to a list's number is that list's first item, left out of it, even
// when it equals the rest's sum; one that leads to a number read for an
// input of its own ("400 voles at one SNP, 87 AA, ...") heads no list.
bool heads_a_run(const State& s, std::size_t position) {
    std::size_t k = position + 1;
    while (k < s.tokens.size() && k <= position + 6 && s.tokens[k].kind == TokenKind::Word) ++k;
    if (!(k + 1 < s.tokens.size() && s.tokens[k].text == "," && s.tokens[k + 1].kind == TokenKind::Number &&
          s.used[k + 1]))
        return false;
    return std::none_of(s.pairs.begin(), s.pairs.end(), [&](const auto& pair) { return pair.first == k + 1; });
}

// Whether a number left over repeats the total of counts read already ("260
// mice: 142 AA, 96 Aa and 22 aa", "36 beetles of five species (16, 9, 7, 3
// and 1)"): the sum of one list, or of all the single values, each whole.
bool is_stated_total(const State& s, const Number& n) {
    if (n.percent || n.unit || !whole(n.value) || n.value <= 0 || heads_a_run(s, n.position)) return false;
    double singles = 0;
    std::size_t count = 0;
    bool all_whole = true;
    for (const auto& [symbol, value] : s.values) {
        if (const auto* list = value.get_if<InputValue::Json>()) {
            if (whole_sum(list->value) == n.value) return true;
            continue;
        }
        double v = 0;
        if (const auto* i = value.get_if<InputValue::Integer>()) {
            v = static_cast<double>(i->value);
        } else if (const auto* f = value.get_if<InputValue::Float>()) {
            v = f->value;
        } else {
            continue;
        }
        all_whole = all_whole && whole(v);
        singles += v;
        ++count;
    }
    return count >= 2 && all_whole && singles == n.value;
}

}  // namespace

// "Isolate 3 had counts ...", "Patient 7: ...": a small whole number right
// after the question's first word, a capitalised noun that is no question
// verb, no little word and no input's symbol, and before "had", "was" or
// ":", names what the question is about.
bool is_subject_label(const State& s, std::size_t i) {
    static constexpr std::array<std::string_view, 12> verbs = {"had",  "has",   "have",  "was",      "is",       "gave",
                                                               "gives", "showed", "shows", "yielded", "contained", "contains"};
    const std::span<const Token> t = s.tokens;
    if (i != 1 || i + 1 >= t.size() || t[0].kind != TokenKind::Word || t[0].text.empty()) return false;
    const char first = t[0].text[0];
    if (first < 'A' || first > 'Z' || t[0].text.size() < 3) return false;
    if (is_question_verb(t[0].lower) || is_stop_word(t[0].lower) || s.index.input_symbols.contains(t[0].lower))
        return false;
    if (!small_whole(t[i].value) || t[i].text.find('.') != std::string::npos || !t[i].space_before) return false;
    const Token& after = t[i + 1];
    return after.text == ":" || (after.kind == TokenKind::Word && std::find(verbs.begin(), verbs.end(), after.lower) != verbs.end());
}

// "s is not 0.05 but 0.1", "where s isn't 0.2": a number right after a
// negation is turned down, no value.
bool negated_number(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 6> negations = {"not", "isnt", "arent", "wasnt", "never", "nor"};
    if (i == 0 || t[i - 1].kind != TokenKind::Word) return false;
    return std::find(negations.begin(), negations.end(), lower_without_apostrophes(t[i - 1])) != negations.end();
}

// "2 × 10 -3", "2 x 10 - 3": a number, a times sign and 10 before a power
// written with a plain minus or plus, which the input field does not read
// as a power. The tokens it spans, the number's included, or none.
std::size_t unread_power_span(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 6> times = {"x", "X", "×", "*", "·", "⋅"};
    if (i + 3 >= t.size() || std::find(times.begin(), times.end(), t[i + 1].text) == times.end()) return 0;
    if (t[i + 2].kind != TokenKind::Number || t[i + 2].text != "10") return 0;
    const Token& power = t[i + 3];
    if (power.kind == TokenKind::Number && (power.text.starts_with('-') || power.text.starts_with('+'))) return 4;
    const bool sign = power.text == "-" || power.text == "+" || power.text == "−";
    if (sign && i + 4 < t.size() && t[i + 4].kind == TokenKind::Number && !t[i + 4].text.starts_with('-')) return 5;
    return 0;
}

void set_aside_unreadable_numbers(State& s) {
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        if (s.tokens[i].kind != TokenKind::Number) continue;
        if (const std::size_t span = unread_power_span(s.tokens, i)) {
            std::string text;
            for (std::size_t k = i; k < i + span; ++k)
                text += (k > i && s.tokens[k].space_before ? " " : "") + s.tokens[k].text;
            s.add_doubt(DoubtKind::UnreadPowerOfTen, text + " is written with a power of ten this reader does not read");
            for (std::size_t k = i; k < i + span; ++k) s.used[k] = true;
            i += span - 1;
            continue;
        }
        if (const std::vector<std::size_t> days = date_numbers(s.tokens, i); !days.empty()) {
            for (std::size_t k : days) s.used[k] = true;  // "caught on 2, 9 and 16 July": a date, no value
            i = days.back();
            continue;
        }
        if (const std::vector<std::size_t> years = year_numbers(s.tokens, i); !years.empty()) {
            for (std::size_t k : years) s.used[k] = true;  // "from 2024 to 2027": years, no value
            i = years.back();
            continue;
        }
        if (std::isnan(s.tokens[i].value)) {
            s.add_doubt(DoubtKind::UnreadableNumber, unreadable_number_note(s.tokens[i]));
            s.used[i] = true;
        } else if (is_label_number(s.tokens, i) || is_subject_label(s, i) || negated_number(s.tokens, i) ||
                   is_ordinal(s.tokens, i)) {
            s.used[i] = true;  // "plot 1 has 12, 0, 5", "the 2nd catch": a name, no value
        } else if (lone_value_named_as_another(s, i)) {
            s.used[i] = true;  // "gap opening -5" for a linear gap: another capability's value
            ++s.unread;
        }
    }
}

// The column of one of the number phase's inputs.
std::size_t column_of(const std::vector<const InputSpec*>& inputs, const InputSpec* input) {
    return static_cast<std::size_t>(std::find(inputs.begin(), inputs.end(), input) - inputs.begin());
}

// "Mark-recapture in a pond: 70 newts tagged, 55 caught, 11 of them
// tagged": two numbers and two inputs left, one number a part of an earlier
// count. The whole takes the input its words point to most, and the part
// the one left over.
void place_whole_and_part(const State& s, const std::vector<Number>& numbers, const ScoreMatrix& scores,
                          const std::vector<const InputSpec*>& inputs, std::vector<const InputSpec*>& free_required,
                          Assignment& a) {
    if (a.free_rows.size() != 2 || free_required.size() != 2) return;
    const std::size_t first = a.free_rows[0], second = a.free_rows[1];
    const bool first_part = counts_a_part(s, numbers[first]), second_part = counts_a_part(s, numbers[second]);
    if (first_part == second_part) return;
    const std::size_t whole = first_part ? second : first, part = first_part ? first : second;
    const std::size_t columns[2] = {column_of(inputs, free_required[0]), column_of(inputs, free_required[1])};
    const float a0 = scores[whole][columns[0]], a1 = scores[whole][columns[1]];
    if (a0 == a1 || std::max(a0, a1) <= 0.0f) return;
    const std::size_t to_whole = a0 > a1 ? columns[0] : columns[1], to_part = a0 > a1 ? columns[1] : columns[0];
    a.pairs.emplace_back(whole, to_whole);
    a.pairs.emplace_back(part, to_part);
    a.free_rows.clear();
    free_required.clear();
}

// The input a row's words point to most, when one does.
std::optional<std::size_t> best_column(const std::vector<float>& row) {
    const auto it = std::max_element(row.begin(), row.end());
    if (it == row.end() || *it <= 0.0f || std::count(row.begin(), row.end(), *it) > 1) return std::nullopt;
    return static_cast<std::size_t>(it - row.begin());
}

double stated_value(const Number& n) { return n.percent ? n.value / 100 : n.value; }

// "Project it 3 years ahead ... after 3 years?", "18% recombinant, i.e. a
// fraction of 0.18": the same number written again for the same input
// restates it; only the first rivals for it.
void leave_restatements(const std::vector<Number>& numbers, ScoreMatrix& ranked) {
    for (std::size_t later = 1; later < numbers.size(); ++later) {
        const std::optional<std::size_t> column = best_column(ranked[later]);
        if (!column) continue;
        for (std::size_t first = 0; first < later; ++first) {
            if (stated_value(numbers[first]) != stated_value(numbers[later]) || best_column(ranked[first]) != column)
                continue;
            std::fill(ranked[later].begin(), ranked[later].end(), 0.0f);
            break;
        }
    }
}

// "10% of them", "20% of the males": a percentage followed by "of".
bool share_of_something(std::span<const Token> t, std::size_t k) {
    return k + 2 < t.size() && t[k + 1].text == "%" && t[k + 2].lower == "of";
}

// "after 2.5 generations": a number that is not whole, which the words
// would pair with an integer input were it whole, is that input's value
// written wrongly; it is set aside with a doubt, never given to the next
// input its words fit nor cut to a whole number.
void set_aside_fractions_of_wholes(State& s, const std::vector<Number>& numbers,
                                   const std::vector<const InputSpec*>& inputs, const std::vector<TextSet>& words,
                                   ScoreMatrix& scores) {
    const bool integer = std::any_of(inputs.begin(), inputs.end(), [](const InputSpec* in) { return in->type == "integer"; });
    if (!integer || std::none_of(numbers.begin(), numbers.end(), written_as_a_part)) return;
    ScoreMatrix fit;
    for (std::size_t r = 0; r < numbers.size(); ++r) {
        std::vector<float> row(inputs.size(), 0.0f);
        for (std::size_t j = 0; j < inputs.size(); ++j)
            if (unit_fits(s, numbers[r], *inputs[j])) row[j] = context_score(numbers[r].context, words[j], s.index.rarity);
        keep_the_noun_s(numbers[r], words, row);
        fit.push_back(std::move(row));
    }
    for (const auto& [r, j] : assign_greedy(fit, 1.5f).pairs) {
        const Number& n = numbers[r];
        if (inputs[j]->type != "integer" || takes_whole(n, s) || !written_as_a_part(n)) continue;
        if (share_of_something(s.tokens, n.position)) continue;  // "10% of them males": a share, no count
        s.add_doubt(not_whole_doubt(*inputs[j], n, s.tokens[n.position]));
        s.used[n.position] = true;
        std::fill(scores[r].begin(), scores[r].end(), 0.0f);
    }
}

// "gap penalty 1,5": numbers joined by tight commas that no list took are
// one number written with a decimal comma or a list, and no single value:
// set aside with a doubt, never read as their first number.
void set_aside_tight_runs(State& s) {
    const std::span<const Token> t = s.tokens;
    const auto tight_comma = [&](std::size_t k) {
        return k + 1 < t.size() && t[k].text == "," && !t[k].space_before && !t[k + 1].space_before &&
               t[k + 1].kind == TokenKind::Number;
    };
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i].kind != TokenKind::Number || s.used[i] || !tight_comma(i + 1) || s.used[i + 2]) continue;
        std::size_t end = i;
        while (tight_comma(end + 1) && !s.used[end + 2]) end += 2;
        std::string text;
        for (std::size_t k = i; k <= end; ++k) {
            text += t[k].text;
            s.used[k] = true;
        }
        s.add_doubt(DoubtKind::UnreadExpression, "'" + text + "' is one number with a decimal comma or a list, not read");
        i = end;
    }
}

void read_numbers(State& s) {
    set_aside_tight_runs(s);
    std::vector<Number> numbers = free_numbers(s);
    std::vector<const InputSpec*> inputs;
    for (const InputSpec& input : s.procedure.inputs)
        if (is_number_type(input.type) && !s.assigned(input)) inputs.push_back(&input);

    std::vector<TextSet> words;
    for (const InputSpec* input : inputs) words.push_back(meaning_words(input->symbol, input->read_as()));
    ScoreMatrix scores;
    for (const Number& n : numbers) {
        std::vector<float> row;
        for (std::size_t j = 0; j < inputs.size(); ++j) {
            const InputSpec& input = *inputs[j];
            const bool ok = unit_fits(s, n, input) && (input.type != "integer" || takes_whole(n, s)) &&
                            !(input.reading.time && counts_things(s, n, words[j]));
            row.push_back(ok ? context_score(n.context, words[j], s.index.rarity) : 0.0f);
        }
        keep_the_noun_s(n, words, row);
        weigh_whole_of_a_part(s, n.position, inputs, words, row);
        scores.push_back(std::move(row));
    }
    place_times(s, numbers, inputs, scores);
    set_aside_fractions_of_wholes(s, numbers, inputs, words, scores);
    // A count of part of an earlier count ("12 of them marked") never rivals
    // the whole for its input; it may take the input left over below.
    ScoreMatrix ranked = scores;
    for (std::size_t r = 0; r < numbers.size(); ++r)
        if (counts_a_part(s, numbers[r]) || whole_after_a_part(s, numbers[r]) || whole_before_a_part(s, numbers[r]))
            std::fill(ranked[r].begin(), ranked[r].end(), 0.0f);
    leave_restatements(numbers, ranked);
    Assignment a = assign_greedy(ranked, 1.5f);

    std::vector<const InputSpec*> free_required;
    for (std::size_t j : a.free_columns)
        if (inputs[j]->required) free_required.push_back(inputs[j]);
    place_whole_and_part(s, numbers, scores, inputs, free_required, a);
    if (a.free_rows.size() == 1 && free_required.size() == 1) {
        const std::size_t r = a.free_rows[0];
        const InputSpec* c = free_required[0];
        const std::size_t column = column_of(inputs, c);
        // The last number and the last input left, its words pointing there
        // (the number's other claimant took a number of its own), or a part
        // of an earlier count whose words name only inputs others took.
        if (scores[r][column] > 0.0f || lone_number_fits(s, numbers[r], scores[r], *c) ||
            (counts_a_part(s, numbers[r]) && only_taken_inputs(scores[r], a)) ||
            part_of_a_larger(numbers, r, scores[r], a)) {
            a.pairs.emplace_back(r, column);
            a.free_rows.clear();
        }
    }
    // A count of things is never a time or a rate, by whichever rule paired them.
    std::erase_if(a.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
        const auto [r, j] = pair;
        if (!inputs[j]->reading.time || !counts_things(s, numbers[r], words[j])) return false;
        a.free_rows.push_back(r);
        return true;
    });
    // A number that is not whole is never placed on an integer input, by
    // whichever rule paired them: cutting "2.5" to 2 would answer another question.
    std::erase_if(a.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
        const auto [r, j] = pair;
        if (inputs[j]->type != "integer" || takes_whole(numbers[r], s)) return false;
        s.add_doubt(not_whole_doubt(*inputs[j], numbers[r], s.tokens[numbers[r].position]));
        s.used[numbers[r].position] = true;
        return true;
    });
    // A result's value is no input's: the input stays empty.
    std::erase_if(a.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
        const auto [r, j] = pair;
        if (!describes_a_result(s, numbers[r], *inputs[j])) return false;
        a.free_rows.push_back(r);
        return true;
    });
    for (const auto& [r, j] : a.pairs) {
        s.values.insert_or_assign(inputs[j]->symbol, number_value(s, numbers[r], *inputs[j]));
        s.pairs.emplace_back(numbers[r].position, static_cast<std::size_t>(inputs[j] - s.procedure.inputs.data()));
    }
    for (std::size_t r : a.free_rows) {
        if (is_stated_total(s, numbers[r])) {
            s.used[numbers[r].position] = true;
        } else {
            ++s.unread;
            s.unread_numbers.push_back(numbers[r].position);
        }
    }
}

}  // namespace qo::input_reader
