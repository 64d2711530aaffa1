// Numbers the number phase left that only restate the reading: a value read
// already, a count of a list's items or of a sequence's letters, a matrix's
// size, a multiple or sum a meaning writes ("2N", "1 + s"), or a constant the capability's
// method writes. A number whose noun the question qualifies otherwise
// elsewhere ("internal gap -1, end gaps -1") is another quantity.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "ask/input_reader_state.h"
#include "ask/numbers_named_elsewhere.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/utf8.h"
#include "ask/value_tolerance.h"

namespace qo::input_reader {

namespace {

// Numbers a question writes twice agree to the last digits.
constexpr double restated_tolerance = 1e-12;

bool same(double a, double b) { return within_tolerance(a, b, restated_tolerance); }

std::size_t letters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }));
}

// The items of a list written in a text ("ACGT ACGA TCGA"): none for one
// item, which a question never counts.
std::size_t items(std::string_view text) {
    std::size_t n = 0;
    bool in = false;
    for (char c : text) {
        const bool space = c == ' ' || c == ',';
        if (!space && !in) ++n;
        in = !space;
    }
    return n > 1 ? n : 0;
}

// The letters of each item of a list written in a text ("the same 10 bp
// region" of "ACGTACGTAC ACGTACCTAC"), when every item has as many.
std::size_t item_letters(std::string_view text) {
    std::size_t each = 0, count = 0, run = 0;
    const auto close = [&] {
        if (run == 0) return true;
        ++count;
        if (each != 0 && each != run) return false;
        each = run;
        run = 0;
        return true;
    };
    for (char c : text) {
        if (c == ' ' || c == ',') {
            if (!close()) return 0;
        } else {
            ++run;
        }
    }
    if (!close()) return 0;
    return count > 1 ? each : 0;
}

// What a count's noun says it counts: the items of a text ("5 sequences"),
// their letters ("10 bp"), or either.
enum class Counted { Any, Items, Letters };

Counted counted_by(std::span<const Token> t, std::size_t position) {
    static constexpr std::array<std::string_view, 10> items = {
        "sequence", "sample", "individual", "haplotype", "strain", "isolate", "taxon", "lineage", "allele", "copy"};
    static constexpr std::array<std::string_view, 8> letters = {"bp", "nt", "base", "site", "residue", "letter",
                                                                "position", "nucleotide"};
    if (position + 1 >= t.size() || t[position + 1].kind != TokenKind::Word) return Counted::Any;
    const std::string noun = normalize_word(t[position + 1].lower);
    if (std::find(items.begin(), items.end(), noun) != items.end()) return Counted::Items;
    if (std::find(letters.begin(), letters.end(), noun) != letters.end()) return Counted::Letters;
    return Counted::Any;
}

// The counts a value holds: its number, a list's length and each row's,
// a text's letters, its space-separated items and each item's letters;
// of a text, only those the count's noun counts.
bool restates(const InputValue& value, double v, bool percent, Counted counted) {
    if (const auto* i = value.get_if<InputValue::Integer>()) return !percent && same(v, static_cast<double>(i->value));
    if (const auto* f = value.get_if<InputValue::Float>()) return same(percent ? v / 100 : v, f->value);
    // No text or list holds more items than a question has characters; a
    // larger number is no count of them, and would not fit a size.
    constexpr double most_items = 1e9;
    if (percent || v < 1 || v != std::floor(v) || v > most_items) return false;
    const auto n = static_cast<std::size_t>(v);
    if (const auto* t = value.get_if<InputValue::Text>()) {
        const bool as_items = items(t->value) == n;
        const bool as_letters = letters(t->value) == n || item_letters(t->value) == n;
        return counted == Counted::Items ? as_items : counted == Counted::Letters ? as_letters : as_items || as_letters;
    }
    if (const auto* j = value.get_if<InputValue::Json>(); j && j->value.is_array()) {
        if (j->value.size() == n) return true;
        for (const json::Value& row : j->value.as_array())
            if (row.is_array() && row.size() == n) return true;
    }
    return false;
}

// Whether the capability's method writes the number ("2 degC per A or T
// plus 4 degC per G or C"): a constant of the method, no value.
bool in_method(const State& s, double v) {
    for (const Token& t : tokenize(s.procedure.method))
        if (t.kind == TokenKind::Number && same(t.value, v)) return true;
    return false;
}

// A value's number, when it has one.
std::optional<double> value_number(const InputValue& value) {
    if (const auto* i = value.get_if<InputValue::Integer>()) return static_cast<double>(i->value);
    if (const auto* f = value.get_if<InputValue::Float>()) return f->value;
    return std::nullopt;
}

// Whether a meaning writes a multiple of another input that gives v ("copies
// of allele A (of 2N)": 50 gene copies with N = 25), or a sum ("fitness of
// A = 1 + s": a fitness of 1.05 with s = 0.05).
bool written_in_a_meaning(const State& s, double v) {
    const auto value_of = [&](const Token& w) -> std::optional<double> {
        if (w.kind != TokenKind::Word) return std::nullopt;
        const auto it = s.values.find(w.text);
        return it == s.values.end() ? std::nullopt : value_number(it->second);
    };
    for (const InputSpec& input : s.procedure.inputs) {
        const std::vector<Token> t = tokenize(input.read_as());
        for (std::size_t k = 0; k + 1 < t.size(); ++k) {
            if (t[k].kind != TokenKind::Number) continue;
            if (!t[k + 1].space_before)
                if (const std::optional<double> n = value_of(t[k + 1]); n && same(v, t[k].value * *n)) return true;
            if (k + 2 >= t.size() || (t[k + 1].text != "+" && t[k + 1].text != "-")) continue;
            const double sign = t[k + 1].text == "+" ? 1.0 : -1.0;
            if (const std::optional<double> n = value_of(t[k + 2]); n && same(v, t[k].value + sign * *n)) return true;
        }
    }
    return false;
}

// Whether the noun right before the number is written elsewhere in the
// question with another qualifier ("internal gap -1, end gaps -1"): two
// quantities of one name, the second no restatement of the first.
bool qualified_otherwise(const State& s, std::size_t position) {
    const std::span<const Token> t = s.tokens;
    std::size_t k = position;
    while (k > 0 && t[k - 1].kind == TokenKind::Symbol && (t[k - 1].text == "=" || t[k - 1].text == ":")) --k;
    if (k < 2 || t[k - 1].kind != TokenKind::Word || t[k - 2].kind != TokenKind::Word) return false;
    const std::string noun = normalize_word(t[k - 1].lower), qualifier = normalize_word(t[k - 2].lower);
    if (is_stop_word(qualifier) || !is_content_word(noun)) return false;
    for (std::size_t j = 1; j < t.size(); ++j) {
        if (j == k - 1 || t[j].kind != TokenKind::Word || t[j - 1].kind != TokenKind::Word) continue;
        if (normalize_word(t[j].lower) != noun) continue;
        const std::string other = normalize_word(t[j - 1].lower);
        if (!is_stop_word(other) && other != qualifier) return true;
    }
    return false;
}

}  // namespace

void excuse_restated_numbers(State& s) {
    if (s.unread_numbers.empty()) return;
    for (const InputSpec& input : s.procedure.inputs)
        if (input.required && !s.assigned(input)) return;
    for (std::size_t position : s.unread_numbers) {
        const double v = s.tokens[position].value;
        if (named_as_another(s, position) || qualified_otherwise(s, position)) continue;
        const bool percent = position + 1 < s.tokens.size() && s.tokens[position + 1].text == "%";
        const Counted counted = counted_by(s.tokens, position);
        const bool restated = in_method(s, v) || (!percent && written_in_a_meaning(s, v)) || std::any_of(s.values.begin(), s.values.end(), [&](const auto& entry) {
                                  return restates(entry.second, v, percent, counted);
                              });
        if (!restated) continue;
        s.used[position] = true;
        s.restated_numbers.push_back(position);
        --s.unread;
    }
    s.unread_numbers.clear();
}

}  // namespace qo::input_reader
