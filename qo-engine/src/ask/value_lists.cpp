// The list phases: bracketed groups and runs of bare numbers ("1, 2 and 3")
// found in the question, then given to the vector, matrix and edges inputs,
// by the words before each list when there are several of both, else in
// order.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "ask/context_words.h"
#include "ask/form_match.h"
#include "ask/input_reader_state.h"
#include "ask/molar_units.h"
#include "ask/number_list.h"
#include "ask/question_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/core/number_format.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

namespace {

constexpr std::size_t max_run_numbers = 2000;
constexpr std::size_t min_run_numbers = 3;

bool has_list_input(const Procedure& p) {
    for (const InputSpec& input : p.inputs)
        if (is_list_type(input.type)) return true;
    return false;
}

// Two bare numbers with a comma between ("survival 0.5, 0.3") are a list
// only where no input takes a single number: elsewhere they may be two values.
std::size_t shortest_run(const Procedure& p) {
    for (const InputSpec& input : p.inputs)
        if (is_number_type(input.type)) return min_run_numbers;
    return 2;
}

bool is_comma(const Token& t) { return t.text == ","; }

json::Value number_json(double value) {
    return std::isfinite(value) ? json::Value::number_text(json_double_text(value)) : json::Value::null();
}

bool percent_after(std::span<const Token> t, std::size_t k) { return k + 1 < t.size() && t[k + 1].text == "%"; }

// "0.6 from the first class to the second and 0.4 from the second to the
// third", "0.4 into the second class": the class a survival leads from and
// to, after its number; the
// token after the phrase, or k when none starts there.
std::size_t after_transition(std::span<const Token> t, std::size_t k) {
    static constexpr std::array<std::string_view, 8> ordinals = {"first",  "second", "third",   "fourth",
                                                                "fifth", "sixth",  "seventh", "last"};
    static constexpr std::array<std::string_view, 6> nouns = {"class", "classes", "group", "stage", "age", "one"};
    const auto in = [](const auto& list, std::string_view w) { return std::find(list.begin(), list.end(), w) != list.end(); };
    // "0.4 into the second class and 0.6 into the third".
    if (k < t.size() && (t[k].lower == "into" || t[k].lower == "to")) {
        std::size_t i = k + 1;
        if (i < t.size() && t[i].lower == "the") ++i;
        if (i >= t.size() || !in(ordinals, t[i].lower)) return k;
        ++i;
        if (i < t.size() && in(nouns, t[i].lower)) ++i;
        return i;
    }
    if (k >= t.size() || t[k].lower != "from") return k;
    std::size_t i = k + 1;
    bool to = false;
    for (; i < t.size() && i < k + 10; ++i) {
        const std::string& w = t[i].lower;
        if (t[i].kind != TokenKind::Word) break;
        if (w == "to" || w == "into") {
            if (to) break;
            to = true;
        } else if (w != "the" && w != "age" && !in(ordinals, w) && !in(nouns, w)) {
            break;
        }
    }
    return to && (in(ordinals, t[i - 1].lower) || in(nouns, t[i - 1].lower)) ? i : k;
}

// "n0 = 500, 200, 100, 4 steps": a number whose noun right after it names
// an input of one number, and no other input, is that input's, not the
// run's; a noun "per" something ("1 reads per OTU") is the whole list's unit.
bool named_for_a_single_input(const State& s, std::size_t k) {
    const std::span<const Token> t = s.tokens;
    if (k + 1 >= t.size() || t[k + 1].kind != TokenKind::Word) return false;
    if (k + 2 < t.size() && (t[k + 2].lower == "per" || t[k + 2].text == "/")) return false;
    const std::string w = normalize_word(t[k + 1].lower);
    if (is_stop_word(w) || !s.words->inputs.contains(w)) return false;
    bool single = false;
    for (const InputSpec& input : s.procedure.inputs) {
        if (!meaning_words(input.symbol, input.read_as()).contains(w)) continue;
        if (!is_number_type(input.type)) return false;
        single = true;
    }
    return single;
}

// A run of bare numbers from tokens[i]: separated by ",", by "then", by
// "and", or by ", and"; a number reached through "and" ends the run, and "1 and 2, 3"
// is not read as one list. A run of percentages ("12%, 35% and 61%") has a
// "%" after every number; "M" for a million may follow any ("1.2M, 800k").
std::vector<std::size_t> number_run(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    const bool percent = percent_after(t, i);
    std::vector<std::size_t> run{i};
    while (run.size() < max_run_numbers) {
        const bool million = million_after(t, run.back(), s.procedure).has_value();
        std::size_t k = after_transition(t, run.back() + 1 + (percent || million ? 1 : 0));
        const std::size_t after = k;
        if (k < t.size() && is_comma(t[k])) ++k;
        bool through_and = false;
        // "0.35 then 0.7", "500, then 20, then 500 and 500": "then" goes on
        // as a comma does.
        if (k < t.size() && t[k].lower == "then") {
            ++k;
        } else if (k < t.size() && t[k].lower == "and") {
            // "1, 2 and 3, 4" is no list; "15, 18 and 16, of which" is one.
            if (k + 3 < t.size() && is_comma(t[k + 2]) && t[k + 3].kind == TokenKind::Number) break;
            through_and = true;
            ++k;
        }
        if (k == after) break;  // neither a comma nor "and"
        if (k >= t.size() || t[k].kind != TokenKind::Number || s.used[k] || percent_after(t, k) != percent) break;
        if (named_for_a_single_input(s, k)) break;
        run.push_back(k);
        if (through_and) break;
    }
    return run;
}

// "230 copepods, 85 cladocerans and 40 rotifers": numbers each followed by
// one to four words naming what it counts, separated as a run is. Read only
// for a capability whose one list input is all it takes numbers into, so
// labelled counts of different inputs ("70 tagged, 55 caught") or of another
// list ("starting with 50 juveniles") are never taken for it.
constexpr std::size_t max_label_words = 4;

// The token after the label words that start at k: up to four words, none
// "and" nor an input's symbol.
std::size_t past_label_words(const State& s, std::size_t k) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t words = 0; k < t.size() && t[k].kind == TokenKind::Word && t[k].lower != "and" &&
                                words < max_label_words && !s.procedure.find_input(t[k].text);
         ++words)
        ++k;
    return k;
}

std::size_t after_label(const State& s, std::size_t i) {
    const std::size_t k = past_label_words(s, i + 1);
    return k == i + 1 ? i : k;
}

// "7 moths of the species called A, 4 of B, ...": a free number whose label
// runs longer than a run's reaches the comma before i; the run from i would
// leave out its first count.
constexpr std::size_t max_heading_words = 8;

bool headed_by_a_longer_label(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    if (i < 2 || !is_comma(t[i - 1])) return false;
    std::size_t k = i - 1, words = 0;
    while (k-- > 0 && t[k].kind == TokenKind::Word && t[k].lower != "and" && words < max_heading_words) ++words;
    return words > max_label_words && k < i && t[k].kind == TokenKind::Number && !s.used[k];
}

// Whether a label is the symbol of one of the capability's results ("20
// observed species, 5 singletons and 2 doubletons" of Chao1): the numbers
// are those results, not items of a list.
bool labels_a_result(const State& s, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < s.tokens.size(); ++k) {
        if (s.tokens[k].kind != TokenKind::Word) continue;
        const std::string w = normalize_word(s.tokens[k].lower);
        if (utf8::length(w) <= 2) continue;
        for (const OutputSpec& out : s.procedure.outputs)
            if (normalize_word(unicode::to_lower(out.symbol)) == w) return true;
    }
    return false;
}

std::vector<std::size_t> labelled_run(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    if (headed_by_a_longer_label(s, i)) return {};
    std::vector<std::size_t> run{i};
    while (run.size() < max_run_numbers) {
        std::size_t k = after_label(s, run.back());
        if (k == run.back()) return {};
        if (labels_a_result(s, run.back() + 1, k)) return {};
        const std::size_t label_end = k;
        if (k < t.size() && is_comma(t[k])) ++k;
        bool through_and = false;
        if (k < t.size() && t[k].lower == "and") through_and = true, ++k;
        if (k == label_end || k >= t.size() || t[k].kind != TokenKind::Number || s.used[k]) break;
        run.push_back(k);
        if (through_and) {
            if (after_label(s, k) == k) return {};
            break;
        }
    }
    return run;
}

// "w_AA 0.7 w_Aa 1": another capability's input symbols label values, not
// the things a list counts.
bool labelled_by_a_symbol(const State& s, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (s.tokens[k].text.find('_') != std::string::npos && s.index.input_symbols.contains(s.tokens[k].lower))
            return true;
    return false;
}

// "robins 12, blackbirds 8, wrens 8, great tits 5": counts each after one
// to four words naming what it counts, separated as a run is; three or more.
std::vector<std::size_t> named_first_run(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    if (i == 0 || t[i - 1].kind != TokenKind::Word || is_stop_word(t[i - 1].lower) || labelled_by_a_symbol(s, i - 1, i))
        return {};
    std::vector<std::size_t> run{i};
    for (std::size_t k = i + 1; run.size() < max_run_numbers;) {
        if (k < t.size() && is_comma(t[k])) ++k;
        if (k < t.size() && t[k].lower == "and") ++k;
        const std::size_t label = k;
        k = past_label_words(s, k);
        // Each count right after its name ("wrens 8"), never after a little word ("with 100").
        if (k == label || k >= t.size() || t[k].kind != TokenKind::Number || s.used[k] || is_stop_word(t[k - 1].lower) ||
            labelled_by_a_symbol(s, label, k))
            break;
        run.push_back(k++);
    }
    if (run.size() < min_run_numbers) return {};
    return run;
}

bool takes_labelled_counts(const Procedure& p) {
    std::size_t lists = 0;
    for (const InputSpec& input : p.inputs) {
        if (is_number_type(input.type)) return false;
        lists += is_list_type(input.type);
    }
    return lists == 1;
}

bool fits(const json::Value& list, std::string_view type) {
    const std::size_t depth = list_depth(list);
    return type == "vector" ? depth == 1 : depth == 2;
}

// Whether the list's length is one the input may hold: a list declared one
// item shorter than another read already takes only that length ("100, 50"
// is no survival for the two classes of F 0, 2).
bool fits_length(const State& s, const json::Value& list, const InputSpec& input) {
    const std::optional<std::size_t> length = one_fewer_length(s, input);
    return !length || list.size() == *length;
}

// The shape test of the words-first pairing: a vector takes an empty list or
// one of numbers; a matrix or edges input a list of lists of numbers.
bool fits_shape(const json::Value& list, std::string_view type) {
    const json::Array& items = list.as_array();
    if (type == "vector") return items.empty() || !items[0].is_array();
    if (items.empty() || !items[0].is_array()) return false;
    const json::Array& inner = items[0].as_array();
    return inner.empty() || !inner[0].is_array();
}

// Whether a row of scores tells its list's inputs apart: words every input
// shares ("samples" before both of two samples) are no evidence.
bool tells_apart(const std::vector<float>& row) {
    return std::any_of(row.begin(), row.end(), [&](float score) { return score != row.front(); });
}

// The tokens of the unit after a list's last number ("nmol/s", "mM"): its
// "s" names no input.
std::size_t unit_tokens_after(std::span<const Token> t, std::size_t last) {
    if (const std::optional<MolarUnit> molar = read_molar_after(t, last)) return molar->count;
    if (const std::optional<UnitMatch> unit = read_unit_after(t, last)) return unit->count;
    return 0;
}

// The word right after token i when it is a word of its own ("species"),
// weighed as a number's noun; none for a stop word ("with", "were").
std::optional<ContextWord> noun_after(std::span<const Token> t, std::size_t i) {
    if (i + 1 >= t.size() || t[i + 1].kind != TokenKind::Word || t[i + 1].lower.find('-') != std::string::npos)
        return std::nullopt;
    std::string w = normalize_word(t[i + 1].lower);
    if (is_stop_word(w)) return std::nullopt;
    return ContextWord{std::move(w), noun_weight};
}

// "3, 5, 9 species": a list whose last number is followed by a plural noun
// that is no unit (a word in small letters ending in "s" but not "ss", no
// stop word, no area unit) counts those things, and is never an area.
// A run of percentages ("20%, 50% and 80%"): fractions, for an input
// declared a fraction where there is one.
bool percent_run(const State& s, const ListValue& list) {
    return list.last != list.position && list.position + 1 < s.tokens.size() && s.tokens[list.position + 1].text == "%";
}

bool counts_things(const State& s, const ListValue& list) {
    const std::span<const Token> t = s.tokens;
    const std::size_t k = list.last + 1;
    if (k >= t.size() || t[k].kind != TokenKind::Word || t[k].text != t[k].lower) return false;
    if (unit_tokens_after(t, list.last) > 0 || area_unit_after(t, list.last)) return false;
    return t[k].lower.size() >= 4 && t[k].lower.ends_with('s') && !t[k].lower.ends_with("ss") &&
           !is_stop_word(t[k].lower);
}

// The one list the words left over goes to the one input left, unless its
// words, before it or after its last number ("9, 13 and 27 bird species"),
// point to an input another list took.
void give_last_by_elimination(const State& s, const std::vector<TextSet>& words, const ScoreMatrix& scores,
                              Assignment& a) {
    if (a.free_rows.size() != 1 || a.free_columns.size() != 1) return;
    const std::size_t r = a.free_rows.front(), c = a.free_columns.front();
    if (*std::max_element(scores[r].begin(), scores[r].end()) > scores[r][c]) return;
    const ListValue& list = s.lists[r];
    if (list.last != list.position) {
        const std::vector<ContextWord> after = context_words(s.tokens, list.last, unit_tokens_after(s.tokens, list.last));
        const float own = context_score(after, words[c], s.index.rarity);
        for (std::size_t j = 0; j < words.size(); ++j)
            if (j != c && context_score(after, words[j], s.index.rarity) > own) return;
    }
    a.pairs.emplace_back(r, c);
    a.free_rows.clear();
    a.free_columns.clear();
}

bool names_two_inputs(const Procedure& p, const Token& compound) {
    const std::vector<std::string_view> pieces = split_at(compound.lower, '-');
    if (pieces.size() < 2) return false;
    std::size_t named = 0;
    for (const InputSpec& input : p.inputs) {
        const TextSet words = meaning_words(input.symbol, input.read_as());
        named += std::any_of(pieces.begin(), pieces.end(), [&](std::string_view w) { return words.contains(normalize_word(w)); });
    }
    return named >= 2;
}

// The question's tokens with each plotted axis ("S/v against S") made a
// stop: the inputs a plot names are not the words of the list after it;
// and a compound that names two inputs passed over.
std::vector<Token> plots_as_stops(const State& s) {
    std::vector<Token> t(s.tokens.begin(), s.tokens.end());
    // "Species-area fit: 3, 5, 9 species on ...": a compound whose pieces
    // name two inputs names neither list; the walk passes over it.
    for (Token& token : t)
        if (token.kind == TokenKind::Word && names_two_inputs(s.procedure, token)) token.kind = TokenKind::Symbol;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!plotted_ratio(s, i)) continue;
        t[i].text = t[i].lower = ";";
        t[i - 1].kind = t[i + 1].kind = TokenKind::Symbol;  // the axis's own names
    }
    return t;
}

enum class Measure { none, concentration, rate, area };

// What the unit after a list's last number measures: "4 mM" a
// concentration, "60 umol/min" or "0.8 mM/min" a rate, "4000 ha" an area.
Measure measure_after(std::span<const Token> t, std::size_t last) {
    if (const std::optional<MolarUnit> molar = read_molar_after(t, last))
        return molar->count == 1 ? Measure::concentration : Measure::rate;
    if (area_unit_after(t, last)) return Measure::area;
    static constexpr std::array<std::string_view, 6> times = {"s", "sec", "min", "h", "hr", "hour"};
    const std::size_t k = last + 1;
    if (k + 2 < t.size() && t[k].kind == TokenKind::Word && t[k + 1].text == "/" && !t[k + 1].space_before &&
        !t[k + 2].space_before && std::find(times.begin(), times.end(), t[k + 2].lower) != times.end())
        return Measure::rate;
    return Measure::none;
}

// What an input measures: an area as declared, else by the words of its
// names ("substrate" holds "rate" but names no rate).
Measure measure_of(const InputSpec& input) {
    if (input.reading.area) return Measure::area;
    const bool concentration = input.reading.concentration;
    bool rate = false;
    for (const Token& t : tokenize(input.read_as())) {
        if (t.kind != TokenKind::Word) continue;
        rate = rate || t.lower == "rate" || t.lower == "rates" || t.lower.starts_with("velocit");
    }
    if (concentration == rate) return Measure::none;
    return concentration ? Measure::concentration : Measure::rate;
}

// A list's unit backs the input that measures it and rules out the one
// that measures another: "0.25, 0.5 mM" are no rates, "2, 15 ha" no counts.
void weigh_by_unit(Measure unit, const std::vector<const InputSpec*>& inputs, std::vector<float>& row) {
    if (unit == Measure::none) return;
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        const Measure m = measure_of(*inputs[j]);
        if (m == Measure::none && unit != Measure::area) continue;  // a count is never an area
        row[j] = m == unit ? row[j] + 1.0f : 0.0f;
    }
}

// True when the words before the lists gave every list its input.
bool give_by_words(State& s, const std::vector<const InputSpec*>& inputs) {
    std::vector<TextSet> words;
    for (const InputSpec* input : inputs) words.push_back(meaning_words(input->symbol, input->read_as()));
    ScoreMatrix scores;
    bool evidence = false;
    const std::vector<Token> walked = plots_as_stops(s);
    const bool fractions_wanted =
        std::any_of(inputs.begin(), inputs.end(), [](const InputSpec* in) { return in->reading.fraction; });
    for (const ListValue& list : s.lists) {
        std::vector<ContextWord> context = context_words(walked, list.position, 0);
        // "8, 14 and 25 species": the noun right after the last number names
        // it too, when it names one input only.
        if (list.last != list.position)
            if (std::optional<ContextWord> noun = noun_after(walked, list.last + unit_tokens_after(s.tokens, list.last)))
                if (std::count_if(words.begin(), words.end(), [&](const TextSet& w) { return w.contains(noun->word); }) == 1)
                    context.push_back(std::move(*noun));
        std::vector<float> row;
        for (std::size_t j = 0; j < inputs.size(); ++j)
            row.push_back(fits_shape(list.value, inputs[j]->type) && fits_length(s, list.value, *inputs[j])
                              ? context_score(context, words[j], s.index.rarity)
                              : 0.0f);
        weigh_by_unit(measure_after(s.tokens, list.last), inputs, row);
        if (counts_things(s, list))
            for (std::size_t j = 0; j < inputs.size(); ++j)
                if (inputs[j]->reading.area) row[j] = 0.0f;
        if (fractions_wanted && percent_run(s, list))
            for (std::size_t j = 0; j < inputs.size(); ++j)
                if (!inputs[j]->reading.fraction) row[j] = 0.0f;
        evidence = evidence || tells_apart(row);
        scores.push_back(std::move(row));
    }
    if (!evidence) return false;
    Assignment a = assign_greedy(scores, 1.25f);
    give_last_by_elimination(s, words, scores, a);
    if (a.free_rows.empty() && a.pairs.size() == s.lists.size()) {
        for (const auto& [l, j] : a.pairs) s.values.insert_or_assign(inputs[j]->symbol, InputValue::Json{s.lists[l].value});
        return true;
    }
    s.add_doubt(DoubtKind::UnclearLists, "which list is which is not clear from the words before them");
    return false;
}

// "pool one had 12 limpets, 5 crabs ..., pool two had 6, 9, 3 and 8": fewer
// lists than the list inputs needing one, with numbers no phase took
// before the first: those may be the first list, and the order is a guess.
bool numbers_before_the_lists(const State& s, const std::vector<const InputSpec*>& inputs) {
    const std::size_t required = static_cast<std::size_t>(
        std::count_if(inputs.begin(), inputs.end(), [](const InputSpec* in) { return in->required; }));
    if (s.lists.empty() || s.lists.size() >= required) return false;
    std::size_t free = 0;
    for (std::size_t k = 0; k < s.lists.front().position; ++k) free += s.free_number(k);
    return free >= min_run_numbers;
}

void give_in_order(State& s, const std::vector<const InputSpec*>& inputs) {
    if (numbers_before_the_lists(s, inputs)) {
        s.unread += s.lists.size();
        s.add_doubt(DoubtKind::UnclearLists, "which list is which is not clear from the words before them");
        return;
    }
    std::size_t cursor = 0;
    std::vector<std::string> given;
    std::vector<Measure> given_measures;
    bool left_over = false;
    const bool fractions_wanted =
        std::any_of(inputs.begin(), inputs.end(), [](const InputSpec* in) { return in->reading.fraction; });
    for (const ListValue& list : s.lists) {
        bool placed = false;
        const bool counted = counts_things(s, list);
        const Measure unit = measure_after(s.tokens, list.last);
        for (std::size_t j = cursor; j < inputs.size(); ++j) {
            // "20%, 50% and 80% saturated at 15, 26 and 40": percentages are
            // the fractions, wherever that input stands.
            if (fractions_wanted && percent_run(s, list) && !inputs[j]->reading.fraction) continue;
            // An input of another length passes the list on: it never takes it;
            // so does a concentration for a list of rates, or the other way
            // round ("3.3, 5.0 and 8.3 umol/min" are no inhibitor concentrations).
            if (fits(list.value, inputs[j]->type) && !fits_length(s, list.value, *inputs[j])) continue;
            const Measure measured = measure_of(*inputs[j]);
            const auto kinetic = [](Measure m) { return m == Measure::concentration || m == Measure::rate; };
            if (kinetic(unit) && kinetic(measured) && unit != measured) continue;
            if (fits(list.value, inputs[j]->type) && !(counted && inputs[j]->reading.area)) {
                s.values.insert_or_assign(inputs[j]->symbol, InputValue::Json{list.value});
                given.push_back(inputs[j]->symbol);
                cursor = j + 1;
                placed = true;
                break;
            }
            if (inputs[j]->required) {
                cursor = j;
                break;
            }
        }
        if (placed) {
            if (unit != Measure::none) given_measures.push_back(unit);
        } else {
            ++s.unread;
            // A list measuring what a given one measures: a second data set.
            left_over = left_over || (unit != Measure::none && std::find(given_measures.begin(), given_measures.end(),
                                                                         unit) != given_measures.end());
        }
    }
    // Words that tell the lists apart from none, and a second data set left
    // over ("with 5 uM inhibitor the same four gave 1.7, ... umol/min"): the
    // order is a guess, and no list is given.
    const bool unclear = std::any_of(s.doubts.begin(), s.doubts.end(),
                                     [](const Doubt& d) { return d.kind == DoubtKind::UnclearLists; });
    if (!left_over || !unclear) return;
    for (const std::string& symbol : given) {
        s.values.erase(symbol);
        ++s.unread;
    }
}

// The list input whose symbol is written right before token p: "F 0, 1.2,
// 2.5 S 0.6, 0.4".
const InputSpec* list_symbol_before(const State& s, std::size_t p) {
    if (p >= 2 && (s.tokens[p - 1].text == "=" || s.tokens[p - 1].text == ":")) --p;  // "p = 0.35 and 0.6"
    if (p == 0 || s.tokens[p - 1].kind != TokenKind::Word) return nullptr;
    const InputSpec* input = input_named(s.procedure, s.tokens[p - 1]);
    return input && is_list_type(input->type) ? input : nullptr;
}

// The inputs whose meaning or names hold the word, as a bit per input.
std::vector<bool> inputs_naming(const State& s, const Token& word) {
    std::vector<bool> named(s.procedure.inputs.size(), false);
    if (word.kind != TokenKind::Word) return named;
    const std::string w = normalize_word(word.lower);
    if (is_stop_word(w)) return named;
    for (std::size_t j = 0; j < s.procedure.inputs.size(); ++j) {
        const InputSpec& in = s.procedure.inputs[j];
        named[j] = meaning_words(in.symbol, in.read_as()).contains(w) || meaning_words(in.symbol, in.meaning).contains(w);
    }
    return named;
}

// "caught 15, 0 marked, 0 at large": two numbers, the first after a word
// naming one input and the second before a word naming others only, are
// values of different inputs, no pair of one list.
bool labelled_apart(const State& s, const std::vector<std::size_t>& run) {
    const std::span<const Token> t = s.tokens;
    if (run.size() != 2 || run.front() == 0 || run.back() + 1 >= t.size()) return false;
    const std::vector<bool> before = inputs_naming(s, t[run.front() - 1]);
    const std::vector<bool> after = inputs_naming(s, t[run.back() + 1]);
    bool any_before = false, any_after = false;
    for (std::size_t j = 0; j < before.size(); ++j) {
        if (before[j] && after[j]) return false;
        any_before = any_before || before[j];
        any_after = any_after || after[j];
    }
    return any_before && any_after;
}

}  // namespace

// Whether more numbers follow the run's last ("1 and 2 and 3"): then the
// first two are no pair.
bool run_goes_on(std::span<const Token> t, std::size_t last) {
    std::size_t k = last + 1;
    if (k < t.size() && (t[k].lower == "and" || is_comma(t[k]))) ++k;
    if (k < t.size() && t[k].lower == "and") ++k;
    return k > last + 1 && k < t.size() && t[k].kind == TokenKind::Number;
}

// "12, 8, 5, 3, 28 in total": the run's last number is its total, followed
// by "in total", "total", "altogether" or "overall".
bool ends_with_its_total(std::span<const Token> t, const std::vector<std::size_t>& run) {
    const std::size_t after = run.back() + 1;
    if (run.size() < 3 || after >= t.size()) return false;
    const std::string& w = t[after].lower;
    return w == "total" || w == "altogether" || w == "overall" ||
           (w == "in" && after + 1 < t.size() && t[after + 1].lower == "total");
}

// "6, 7, 4, -" or "10, -, 6, 3": a dash standing for an item next to the
// run, which then holds only some of the list's items.
bool beside_a_dash_item(std::span<const Token> t, const std::vector<std::size_t>& run) {
    const auto dash_item = [&](std::size_t k) {
        if (k >= t.size() || t[k].text != "-") return false;
        const bool after_ok = k + 1 >= t.size() || is_comma(t[k + 1]) || t[k + 1].text == ";" || t[k + 1].text == ")" ||
                              t[k + 1].text == "." || t[k + 1].text == "(";
        return k > 0 && is_comma(t[k - 1]) && after_ok;
    };
    const std::size_t last = run.back();
    if (last + 2 < t.size() && is_comma(t[last + 1]) && dash_item(last + 2)) return true;
    const std::size_t first = run.front();
    return first >= 2 && is_comma(t[first - 1]) && dash_item(first - 2);
}

// "the others 20, 15, 12 and 8", "the remaining 5, 3", "12, 7 and the rest
// singletons": a run the words call the rest of a list, or one followed by
// the rest in words, holds only some of the list's items.
bool the_rest_of_a_list(std::span<const Token> t, const std::vector<std::size_t>& run) {
    static constexpr std::array<std::string_view, 4> rest = {"others", "rest", "remaining", "remainder"};
    const auto is_rest = [&](const Token& w) { return std::find(rest.begin(), rest.end(), w.lower) != rest.end(); };
    const std::size_t first = run.front();
    for (std::size_t k = first, seen = 0; k-- > 0 && seen < 3; ++seen) {
        if (t[k].kind == TokenKind::Number || t[k].text == "," || t[k].text == ";") break;
        if (is_rest(t[k])) return true;
    }
    // "12, 7 and the rest singletons": the items the run leaves to words.
    const std::size_t after = run.back() + 1;
    for (std::size_t k = after; k < t.size() && k <= after + 3; ++k) {
        if (t[k].kind == TokenKind::Number || t[k].text == ";" || t[k].text == ".") return false;
        if (is_rest(t[k])) return true;
    }
    return false;
}

// A total written after a run: one that the items add up to is dropped, a
// restatement; another leaves the run no list, with a doubt. Gives whether
// the run is still a list.
bool settle_total(State& s, std::vector<std::size_t>& run) {
    const std::span<const Token> t = s.tokens;
    if (!ends_with_its_total(t, run)) return true;
    double sum = 0;
    for (std::size_t k = 0; k + 1 < run.size(); ++k) sum += t[run[k]].value;
    const std::size_t total = run.back();
    if (sum == t[total].value) {
        s.used[total] = true;
        run.pop_back();
        return true;
    }
    for (std::size_t k : run) s.used[k] = true;
    std::string phrase = t[total].text + " " + t[total + 1].text;
    if (t[total + 1].lower == "in") phrase += " " + t[total + 2].text;
    s.add_doubt({DoubtKind::ListTotal, "'" + phrase + "' is not the sum of the numbers before it", phrase, {}});
    return false;
}

// "survival 0.6 and 0.4": the words right before two numbers name a list
// input and no number input, so the two are that list's.
bool words_before_name_a_list(const State& s, std::size_t i) {
    if (const InputSpec* input = list_symbol_before(s, i)) return !s.assigned(*input);
    std::vector<std::string> before;  // "survival rates of 0.6 ...": the stop word is passed over
    for (std::size_t k = i; k-- > 0 && before.size() < 2;) {
        if (s.tokens[k].kind != TokenKind::Word) break;
        if (!is_stop_word(s.tokens[k].lower)) before.push_back(normalize_word(s.tokens[k].lower));
    }
    bool list = false;
    for (const InputSpec& input : s.procedure.inputs) {
        const TextSet words = meaning_words(input.symbol, input.read_as());
        const bool named = std::any_of(before.begin(), before.end(), [&](const std::string& w) {
            return is_content_word(w) && words.contains(w);
        });
        if (!named) continue;
        if (!is_list_type(input.type) || s.assigned(input)) return false;
        list = true;
    }
    return list;
}

void find_lists(State& s) {
    const std::span<const Token> t = s.tokens;
    std::size_t tuples = 0;
    for (const Token& token : t)
        if (token.kind == TokenKind::Group && token.text.starts_with('(')) ++tuples;
    const bool list_input = has_list_input(s.procedure);
    const std::size_t shortest = shortest_run(s.procedure);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (s.used[i]) continue;
        if (t[i].kind == TokenKind::Group) {
            if (bracketed_name(t[i])) continue;  // "[S]", a name
            auto list = read_number_list(t[i].text);
            // "(1, 3), (10, 5)" are points; "site 1 (3, 9, 0, 14, 2)" is a list.
            if (t[i].text.starts_with('(') && tuples >= 2 && (!list || list->size() == 2))
                s.add_doubt(DoubtKind::PointPairs, "points written as pairs are read only by a documented form");
            if (list)
                s.lists.push_back({i, std::move(*list), i});
            else
                s.add_doubt(DoubtKind::NotNumberList, "a list that is not a list of numbers");
            s.used[i] = true;
        } else if (t[i].kind == TokenKind::Number && list_input) {
            std::vector<std::size_t> run = number_run(s, i);
            if (run.size() == 1 && takes_labelled_counts(s.procedure)) {
                run = labelled_run(s, i);
                // "p = 0.3 in one and 0.55 in the other", "at frequency 0.9 on the
                // mainland and 0.35 on the island": two, after the list's name or words.
                const bool in_places = run.size() == 2 && std::all_of(run.begin(), run.end(), [&](std::size_t k) {
                    return k + 1 < t.size() && (t[k + 1].lower == "in" || t[k + 1].lower == "on" || t[k + 1].lower == "at");
                });
                const bool named_pair =
                    run.size() == 2 && (list_symbol_before(s, i) || (in_places && words_before_name_a_list(s, i)));
                if (run.size() < min_run_numbers && !named_pair) run = named_first_run(s, i);
                if (run.size() < min_run_numbers && !named_pair) continue;
            }
            if (!settle_total(s, run)) continue;
            if (beside_a_dash_item(t, run)) {
                for (std::size_t k : run) s.used[k] = true;
                const Doubt dash{DoubtKind::UnclearLists, "a dash stands for a number of a list", "-", {}};
                if (std::find(s.doubts.begin(), s.doubts.end(), dash) == s.doubts.end()) s.add_doubt(dash);
                continue;
            }
            if (the_rest_of_a_list(t, run)) {
                for (std::size_t k : run) s.used[k] = true;
                ++s.unread;
                s.add_doubt({DoubtKind::UnclearLists, "the list written holds only the rest of the items", {}, {}});
                continue;
            }
            // "we caught 60, 15 of them marked": a part of the number before it, no
            // pair ("0, 3, 5 and 8 of them" is a list of parts).
            const std::size_t after = run.back() + 1;
            if (run.size() == 2 && after + 1 < t.size() && is_word(t[after], "of") && is_part_pronoun(t[after + 1]))
                continue;
            // "v = 2,5; 4,0; 5,7": numbers with decimal commas between
            // semicolons, no pair of list items.
            const bool semicolon_beside = (after < t.size() && t[after].text == ";") || (i > 0 && t[i - 1].text == ";");
            if (run.size() == 2 && is_comma(t[i + 1]) && !t[i + 1].space_before && !t[i + 2].space_before &&
                semicolon_beside)
                continue;
            const bool pair_for_a_list = run.size() == 2 && !run_goes_on(t, run.back()) && words_before_name_a_list(s, i);
            if (!pair_for_a_list && (run.size() < shortest || (run.size() == 2 && !is_comma(t[i + 1])))) continue;
            if (labelled_apart(s, run)) continue;
            // No list input takes percentages: "12%" is 0.12.
            const bool percent = percent_after(t, i);
            json::Value array = json::Value::array();
            for (std::size_t k : run) {
                const std::optional<double> million = million_after(t, k, s.procedure);
                array.push_back(number_json(percent ? t[k].value / 100 : million.value_or(t[k].value)));
                s.used[k] = true;
                if (percent || million) s.used[k + 1] = true;
            }
            s.lists.push_back({i, std::move(array), run.back()});
        }
    }
}

// "S = 0.5, 1, 2": a run written after an input's name and "=" is that
// input's, as a bracketed list after its name would be; so is one written
// right after the name alone ("S 0.5, 1, 2 v 1.9, 3.1").
void give_named_runs(State& s) {
    std::vector<ListValue> rest;
    for (ListValue& list : s.lists) {
        const std::size_t p = list.position;
        const InputSpec* input = list_symbol_before(s, p);
        if (p >= 2 && (s.tokens[p - 1].text == "=" || s.tokens[p - 1].text == ":")) {
            const std::optional<Token> bracketed = bracketed_name(s.tokens[p - 2]);
            input = input_named(s.procedure, bracketed ? *bracketed : s.tokens[p - 2]);
        }
        if (input && is_list_type(input->type) && !s.assigned(*input) && fits(list.value, input->type)) {
            s.values.insert_or_assign(input->symbol, InputValue::Json{std::move(list.value)});
            continue;
        }
        // "[S] 1, 2, 5 gave v 3.3, 5.0, 7.1. With inhibitor: v 1.7, 2.9, 5.0":
        // a second list named for the same input is no other input's.
        if (input && is_list_type(input->type) && s.assigned(*input)) {
            s.add_doubt({DoubtKind::GivenTwice, input->symbol + " is written twice", {}, input->symbol});
            ++s.unread;
            continue;
        }
        rest.push_back(std::move(list));
    }
    s.lists = std::move(rest);
}

// "rows [0, 6, 9], [6, 0, 7], [9, 7, 0]", "0, 3, 7 / 3, 0, 6 / 7, 6, 0",
// "row A 0, 3, 8; row B ...": lists of one length, for a capability whose
// one list input left is a matrix, are that matrix's rows in order.
void join_rows(State& s) {
    const InputSpec* matrix = nullptr;
    for (const InputSpec& input : s.procedure.inputs) {
        if (!is_list_type(input.type) || s.assigned(input)) continue;
        if (input.type != "matrix" || matrix) return;
        matrix = &input;
    }
    if (!matrix || s.lists.size() < 2) return;
    const std::size_t width = s.lists.front().value.size();
    for (const ListValue& list : s.lists)
        if (list_depth(list.value) != 1 || list.value.size() != width || width < 2) return;
    // A symmetric matrix is square: "AB 5, AC 9, BC 10; ... 9, 10 and 8"
    // are no two rows of a distance matrix.
    if (matrix->meaning.find("symmetric") != std::string::npos && s.lists.size() != width) return;
    json::Value rows = json::Value::array();
    for (ListValue& list : s.lists) rows.push_back(std::move(list.value));
    ListValue joined{s.lists.front().position, std::move(rows), s.lists.back().last};
    s.lists.clear();
    s.lists.push_back(std::move(joined));
}

// "F and S are [0, 1.5, 1] and [0.5, 0.8] respectively": the lists go to
// the list inputs the names before the first one write, in their order.
bool give_respectively(State& s) {
    if (s.lists.size() < 2) return false;
    const std::span<const Token> t = s.tokens;
    const std::size_t first = s.lists.front().position;
    bool respectively = false;
    for (std::size_t k = first; k < t.size() && !respectively; ++k) respectively = t[k].lower == "respectively";
    if (!respectively) return false;
    std::vector<const InputSpec*> named;
    for (std::size_t k = first; k-- > 0;) {
        if (t[k].text == "." || t[k].text == ";" || t[k].text == ":") break;
        if (t[k].kind != TokenKind::Word) continue;
        const InputSpec* input = input_named(s.procedure, t[k]);
        if (!input || !is_list_type(input->type) || s.assigned(*input)) continue;
        if (std::find(named.begin(), named.end(), input) != named.end()) return false;
        named.insert(named.begin(), input);
    }
    if (named.size() != s.lists.size()) return false;
    for (std::size_t k = 0; k < named.size(); ++k) {
        if (!fits(s.lists[k].value, named[k]->type)) return false;
    }
    for (std::size_t k = 0; k < named.size(); ++k)
        s.values.insert_or_assign(named[k]->symbol, InputValue::Json{std::move(s.lists[k].value)});
    s.lists.clear();
    return true;
}

namespace {

// "fecundities 0, 1.8, 2.4 ... starting with 200, 80 and 30": a list given
// to an input declared one item shorter than another given list, of
// another length, is not its own; it is left unplaced.
void drop_lists_of_another_length(State& s) {
    for (const InputSpec& input : s.procedure.inputs) {
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const auto* list = it->second.get_if<InputValue::Json>();
        const std::optional<std::size_t> length = one_fewer_length(s, input);
        if (!list || !length || !list->value.is_array() || list->value.size() == *length) continue;
        s.values.erase(it);
        ++s.unread;
    }
}

void give_lists_to_inputs(State& s) {
    give_named_runs(s);
    join_rows(s);
    if (give_respectively(s)) return;
    std::vector<const InputSpec*> inputs;
    for (const InputSpec& input : s.procedure.inputs)
        if (is_list_type(input.type) && !s.assigned(input)) inputs.push_back(&input);
    if (!s.lists.empty() && inputs.size() >= 2 && give_by_words(s, inputs)) return;
    give_in_order(s, inputs);
}

}  // namespace

void give_lists(State& s) {
    give_lists_to_inputs(s);
    drop_lists_of_another_length(s);
}

}  // namespace qo::input_reader
