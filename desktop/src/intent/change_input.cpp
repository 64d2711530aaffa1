// Arithmetic on an input's value as the screen shows it, planned as one set
// action with the new value.
#include "intent/change_input.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "intent/named_input.h"
#include "intent/phrase_sets.h"
#include "intent/set_input.h"
#include "intent/units.h"
#include "qo/text/unicode.h"

namespace qorvel::intent {
namespace {

const std::initializer_list<std::string_view> kUp = {"up",   "more",   "grow",   "lift",   "bump",   "raise",
                                                         "boost", "bigger", "larger", "higher", "greater", "increase"};
const std::initializer_list<std::string_view> kDown = {"cut",    "less",   "drop",    "down",    "lower",   "reduce",
                                                           "shrink", "lessen", "smaller", "decrease", "decrement"};
const std::initializer_list<std::string_view> kMultipliers = {"double", "twice", "triple", "treble", "quadruple",
                                                                  "halve"};

bool is_filler(std::string_view w) {
    return is_one_of(w, {"make",   "set",    "change",  "the",    "a",      "bit",      "little", "slightly", "much",
                         "lot",    "way",    "by",      "to",     "it",     "times",    "multiply", "multiplied", "divide",
                         "divided", "add",   "plus",    "subtract", "minus", "take",    "from",   "in",       "half",
                         "of",     "and",    "please",  "value",  "some",   "more",     "less",   "than",     "is",
                         "be",     "should", "turn",    "go",     "push",   "pull",     "can",    "you",      "would",
                         "could",  "get",    "rather",  "somewhat", "even", "percent",  "%",      "factor",   "fold",
                         "away",   "off",    "x"});
}

std::optional<double> multiplier(const Words& words) {
    constexpr double kFactors[] = {2, 2, 3, 3, 4, 0.5};
    std::size_t k = 0;
    for (std::string_view w : kMultipliers) {
        if (has_word(words, w)) return kFactors[k];
        ++k;
    }
    if (find_phrase(words, "in half") || find_phrase(words, "by half")) return 0.5;
    return std::nullopt;
}

std::optional<double> decimal(std::string_view text) {
    text = qo::unicode::trim_white_space(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const InputField* input_with_symbol(const Screen& screen, const std::string& symbol) {
    for (const InputField& f : screen.fields) {
        if (f.symbol == symbol) return &f;
    }
    return nullptr;
}

struct Clause {
    std::optional<NumberRead> number;
    Words name;
};

Clause read_clause(const Words& words, std::size_t count) {
    Clause clause;
    for (std::size_t i = 0; i < count;) {
        if (auto number = read_number_at(words, count, i)) {
            i += number->used;
            clause.number = std::move(number);
            continue;
        }
        const std::string& w = words[i].lower;
        if (!is_one_of(w, kUp) && !is_one_of(w, kDown) && !is_one_of(w, kMultipliers) && !is_filler(w)) {
            clause.name.push_back(words[i]);
        }
        ++i;
    }
    return clause;
}

}  // namespace

Refusal zero_division_refusal() { return Refusal{"dividing by zero is not a value"}; }

std::variant<double, std::string> convert_to_input_unit(const InputField& input, const NumberRead& number) {
    if (!number.unit) return number.value;
    const std::string& unit = *number.unit;
    const auto given = unit_scale(unit);
    if (!given) return "\"" + unit + "\" is not a unit for " + input.symbol;
    const auto own = unit_scale(input.unit);
    if (!own) return input.symbol + " has no unit to compare " + unit + " with";
    if (given->first != own->first) return input.symbol + " is in " + input.unit + "; " + unit + " is another quantity";
    return number.value * given->second / own->second;
}

std::string changed_value_text(const InputField& input, double value) {
    if (input.type != "integer") return plan_number_text(value);
    const double whole = std::round(value);
    if (std::isnan(whole)) return "0";
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    if (whole >= kTop) return std::to_string(std::numeric_limits<std::int64_t>::max());
    if (whole < -kTop) return std::to_string(std::numeric_limits<std::int64_t>::min());
    return std::to_string(static_cast<std::int64_t>(whole));
}

Recognition plan_change_input(const Words& words, std::size_t count, const Screen& screen) {
    count = std::min(count, words.size());
    const std::optional<double> factor = multiplier(words);
    const bool multiply = has_any(words, {"multiplied", "multiply", "times"});
    const bool divide = has_any(words, {"divided", "divide"});
    const bool plus = has_any(words, {"plus", "add"});
    const bool minus = has_any(words, {"minus", "subtract", "take"});
    const bool up = has_any(words, kUp);
    const bool down = has_any(words, kDown);
    if (!factor && !multiply && !divide && !plus && !minus) {
        if (up == down) return NotMine{};
    } else if (up && down) {
        return NotMine{};
    }
    const Clause clause = read_clause(words, count);
    const InputField* input = nullptr;
    const InputMatch match = find_named_input(screen.fields, clause.name);
    if (const auto* ambiguous = std::get_if<InputAmbiguous>(&match)) return Refusal{ambiguous->message};
    if (const auto* found = std::get_if<const InputField*>(&match)) {
        input = *found;
    } else {
        const bool it_word = has_word(words, "it") || has_word(words, "that");
        if (screen.last_set_input && (clause.name.empty() || it_word)) {
            input = input_with_symbol(screen, *screen.last_set_input);
            if (!input) return NotMine{};
        } else if (it_word && clause.name.empty() && !clause.number && screen.enlarged && down) {
            return plan_of(CloseAction{});
        } else if (clause.name.empty() && (it_word || factor)) {
            if (screen.fields.empty()) return NotMine{};
            return Refusal{"which input? The inputs are " + join_symbols(screen.fields)};
        } else if (!clause.name.empty() && !screen.fields.empty() && looks_like_symbol(clause.name)) {
            return Refusal{"the open capability has no input \"" + join_typed_words(clause.name) + "\": its inputs are " +
                           join_symbols(screen.fields)};
        } else {
            return NotMine{};
        }
    }
    const auto current = decimal(input->value);
    if (!current) {
        return Refusal{input->symbol + " is \"" + input->value + "\" now: only a number can be made larger or smaller"};
    }
    const bool little = has_any(words, {"bit", "little", "slightly", "somewhat"});
    const bool large = has_any(words, {"lot", "way", "much"});
    double value = 0;
    if (factor) {
        value = *current * *factor;
    } else if (clause.number && multiply) {
        value = *current * clause.number->value;
    } else if (clause.number && divide) {
        if (clause.number->value == 0) return zero_division_refusal();
        value = *current / clause.number->value;
    } else if (!clause.number) {
        if (up) value = *current * (little ? 1.1 : large ? 10 : 2);
        else if (down) value = *current * (little ? 0.9 : large ? 0.1 : 0.5);
        else return NotMine{};
    } else {
        const NumberRead& number = *clause.number;
        const double sign = plus ? 1 : minus ? -1 : (down && !up) ? -1 : 1;
        const auto to = std::ranges::find_if(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count),
                                             [](const Word& w) { return w.lower == "to"; });
        const bool is_percent = number.unit == "%";
        if (to != words.begin() + static_cast<std::ptrdiff_t>(count) &&
            number_follows(words, count, static_cast<std::size_t>(to - words.begin())) && !is_percent) {
            auto result = set_value_and_unit(*input, number);
            if (const auto* message = std::get_if<std::string>(&result)) return Refusal{*message};
            auto& set = std::get<ValueAndUnit>(result);
            return plan_of(SetAction{input->symbol, set.value, set.unit});
        }
        if (is_percent) {
            value = *current * (1 + sign * number.value / 100);
        } else {
            const auto converted = convert_to_input_unit(*input, number);
            if (const auto* message = std::get_if<std::string>(&converted)) return Refusal{*message};
            value = *current + sign * std::get<double>(converted);
        }
    }
    if (!std::isfinite(value)) return Refusal{input->symbol + " would not be a finite number"};
    std::optional<std::string> unit;
    if (input->takes_unit && !input->unit.empty()) unit = input->unit;
    return plan_of(SetAction{input->symbol, changed_value_text(*input, value), unit});
}

}  // namespace qorvel::intent
