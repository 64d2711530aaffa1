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

// Reads a phrase such as "increase Km by 10% twice" through fixed word lists and works out the
// input's new value. plan_change_input() splits off the repeat count, reads the rest into a Clause
// (number and name words) and Flags (kinds of change), finds the input, and has step_of() reduce
// the change to a factor and an amount. Clause keeps an index into the words it was read from, so
// the helpers that take it need those same words. The outcome is a plan, a Refusal with a text for
// the user, or NotMine when the phrase is no change of an input.
const std::initializer_list<std::string_view> kUp = {"up",   "more",   "grow",   "lift",   "bump",   "raise",
                                                         "boost", "bigger", "larger", "higher", "greater", "increase"};
const std::initializer_list<std::string_view> kDown = {"cut",    "less",   "drop",    "down",    "lower",   "reduce",
                                                           "shrink", "lessen", "smaller", "decrease", "decrement"};
// Order matters: multiplier() pairs these words by position with kFactors, so a word added here
// needs its factor at the same place there.
const std::initializer_list<std::string_view> kMultipliers = {"double", "twice", "triple", "treble", "quadruple",
                                                                  "halve"};

// Being listed here only keeps a word out of Clause::name. Many still count elsewhere: "add" and
// "minus" set flags, "bit" and "lot" choose the size of a step.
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
        // With two such words in a phrase, the one earlier in kMultipliers wins, not the one typed
        // first.
        if (has_word(words, w)) return kFactors[k];
        ++k;
    }
    for (std::string_view phrase : {"in half", "by half"}) {
        const auto at = find_phrase(words, phrase);
        if (!at) continue;
        const auto amount = read_number_at(words, words.size(), *at + 1);  // "by half a volt" is an amount
        // Without a unit "half" is the factor 0.5; with one the phrase is passed over and the
        // amount is left to read_clause().
        if (!amount || !amount->unit) return 0.5;
    }
    return std::nullopt;
}

std::optional<double> decimal(std::string_view text) {
    text = qo::unicode::trim_white_space(text);
    // std::from_chars accepts a leading minus but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12 V" leaves characters unread and gives none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The pointer is into screen.fields and is good only as long as they are.
const InputField* input_with_symbol(const Screen& screen, const std::string& symbol) {
    for (const InputField& f : screen.fields) {
        if (f.symbol == symbol) return &f;
    }
    return nullptr;
}

bool is_operator(std::string_view w) { return is_one_of(w, {"+", "-", "*", "/"}); }

// "tenfold", "3-fold": the ratio the word gives.
std::optional<double> fold_ratio(std::string_view w) {
    // The bare word "fold" carries no ratio; in "10 fold" is_ratio() finds it behind the number.
    if (!w.ends_with("fold") || w.size() == 4) return std::nullopt;
    w.remove_suffix(4);
    if (w.ends_with('-')) w.remove_suffix(1);
    if (is_number_word(w)) {
        double value = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (error == std::errc() && end == w.data() + w.size()) return value;
        return std::nullopt;
    }
    if (w == "hundred") return 100;
    if (w == "thousand") return 1000;
    return number_word_value(w);
}

// Whatever is no word of change, filler or operator is taken for part of an input's name, so a
// word added to those lists can no longer name an input.
bool is_name_word(std::string_view w) {
    return !is_one_of(w, kUp) && !is_one_of(w, kDown) && !is_one_of(w, kMultipliers) && !is_filler(w) && !is_operator(w) &&
           w != "=" && w != "as";
}

// "Km + 1", "Km - 0.5", "Km * 2", "Km / 2": an operator between an input's
// name and a number.
bool operator_after_name(const Words& words, std::string_view op) {
    // The bounds leave a word on both sides of the operator, so fewer than three words match
    // nothing.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i].lower == op && is_name_word(words[i - 1].lower) && read_number_at(words, words.size(), i + 1)) return true;
    }
    return false;
}

// number_at means something only when `number` is set; the number then covers number->used words
// from there.
struct Clause {
    std::optional<NumberRead> number;
    std::size_t number_at = 0;
    Words name;
};

// The number and the name words; "as big" in "twice as big" names nothing.
Clause read_clause(const Words& words) {
    Clause clause;
    for (std::size_t i = 0; i < words.size();) {
        // Tried before the name test so that the words of a number stay out of the name. A later
        // number replaces an earlier one.
        if (auto number = read_number_at(words, words.size(), i)) {
            clause.number_at = i;
            i += number->used;
            clause.number = std::move(number);
            continue;
        }
        if (const auto ratio = fold_ratio(words[i].lower)) {
            // A fold word becomes a number without a unit, one word long, so "tenfold" goes on as
            // 10; is_ratio() knows it again by the word at number_at.
            clause.number = NumberRead{plan_number_text(*ratio), std::nullopt, *ratio, 1};
            clause.number_at = i++;
            continue;
        }
        const bool as_much = i > 0 && words[i - 1].lower == "as" &&
                             is_one_of(words[i].lower, {"big", "large", "high", "great", "long", "much", "many"});
        if (is_name_word(words[i].lower) && !as_much) clause.name.push_back(words[i]);
        ++i;
    }
    return clause;
}

// "3 times smaller", "by a factor of 4", "10 fold", "tenfold", "3x": the
// number is a ratio, not an amount to add.
bool is_ratio(const Words& words, const Clause& clause) {
    // A unit makes the number an amount, whatever words stand around it.
    if (!clause.number || clause.number->unit) return false;
    if (fold_ratio(words[clause.number_at].lower)) return true;
    // In "3 times smaller" the number is at 0 and one word long, so the word tested is the one at
    // 1, "times".
    const std::size_t after = clause.number_at + clause.number->used;
    if (after < words.size() && is_one_of(words[after].lower, {"times", "fold", "x"})) return true;
    const std::size_t at = clause.number_at;
    return (at >= 1 && words[at - 1].lower == "factor") ||
           (at >= 2 && words[at - 2].lower == "factor" && words[at - 1].lower == "of");
}

// A step that a count can repeat: a number, a fixed factor or a small or
// large step.
bool has_step(const Words& words) {
    // find_repeat() asks this about the clause without its count: "3 times smaller" leaves just
    // "smaller", which is no step, so the 3 stays a ratio.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (read_number_at(words, words.size(), i) || fold_ratio(words[i].lower)) return true;
    }
    return has_any(words, {"double", "triple", "treble", "quadruple", "halve", "twice", "thrice", "bit", "little",
                           "slightly", "somewhat", "lot", "way", "much"}) ||
           find_phrase(words, "in half") || find_phrase(words, "by half");
}

// "twice", "thrice", "N times" or "N x" that repeats the clause's step
// ("increase Km by 10% twice"); the clause without those words.
struct Repeat {
    double count = 1;
    std::string text;
    Words rest;
};

// A later count replaces an earlier one. "make Km 3 times bigger twice" takes "twice" as the count
// and keeps "make Km 3 times bigger" as the step, which gives 3 x 3 = 9 times the value.
std::optional<Repeat> find_repeat(const Words& words) {
    std::optional<std::pair<std::size_t, std::size_t>> span;  // the last count's words
    double count = 0;
    for (std::size_t i = 0; i < words.size();) {
        const std::string& w = words[i].lower;
        if (w == "twice" || w == "thrice") {
            span = {i, 1};
            count = w == "twice" ? 2 : 3;
        }
        const auto number = read_number_at(words, words.size(), i);
        if (number && !number->unit && i + number->used < words.size() && is_one_of(words[i + number->used].lower, {"times", "x"})) {
            span = {i, number->used + 1};
            count = number->value;
        }
        i += number ? number->used : 1;
    }
    if (!span) return std::nullopt;
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(span->first);
    const auto last = first + static_cast<std::ptrdiff_t>(span->second);
    // The count's words are kept as typed for the refusals; the words before and after it are
    // joined into `rest`.
    Repeat repeat{count, join_typed_words(Words(first, last)), Words(words.begin(), first)};
    repeat.rest.insert(repeat.rest.end(), last, words.end());
    // "increase Km twice" leaves nothing to repeat, so no repeat is reported and "twice" serves as
    // the factor 2 in multiplier().
    if (!has_step(repeat.rest)) return std::nullopt;
    return repeat;
}

// One step of a change: new = current x factor + add.
struct ChangeStep {
    double factor = 1;
    // In the input's own unit, as it is added to the value on the screen.
    double add = 0;
};

// "Km +1", "Km -0.5": a signed number right after an input's name, with
// no other word of change; the sign, or none.
std::optional<char> signed_after_name(const Words& words, const Clause& clause) {
    // The number has to end the clause and may not open it, since the name stands before it.
    if (!clause.number || clause.number_at == 0 || clause.number_at + clause.number->used != words.size()) return std::nullopt;
    const char sign = words[clause.number_at].typed.front();
    if (sign != '+' && sign != '-') return std::nullopt;
    for (std::size_t i = 0; i < clause.number_at; ++i) {
        if (!is_name_word(words[i].lower) && words[i].lower != "the") return std::nullopt;
    }
    return sign;
}

struct Direction {
    bool up = false, down = false, multiply = false, divide = false;
};

// A fixed factor turned by the clause's direction: "twice smaller" halves,
// "increase by half" adds half.
double fixed_factor(const Words& words, double factor, const Direction& direction) {
    // "twice smaller" gives 1/2. The 0.5 of "halve" or "by half" is not above 1 and stays, or
    // "reduce by half" would double.
    if (factor > 1 && direction.down && !direction.up) return 1 / factor;
    const bool by_half = !has_word(words, "halve") && find_phrase(words, "by half") && !find_phrase(words, "in half");
    if (by_half && direction.up && !direction.down) return 1.5;
    return factor;
}

// A ratio divides with a divide or down word and multiplies with a
// multiply or up word.
std::variant<ChangeStep, Refusal> ratio_step(const InputField& input, const NumberRead& number, const Direction& direction) {
    // Down comes before multiply because "times" sets the multiply flag: "3 times smaller" has to
    // give 1/3, not 3.
    if (direction.divide || (direction.down && !direction.up)) {
        if (number.value == 0) return zero_division_refusal();
        return ChangeStep{1 / number.value, 0};
    }
    if (direction.up || direction.multiply) return ChangeStep{number.value, 0};
    return Refusal{"a factor of " + number.text + " makes " + input.symbol + " larger or smaller: say which (\"increase " +
                   input.symbol + " by a factor of " + number.text + "\")"};
}

// The word classes of a clause.
struct Flags {
    // From a word such as "double"; step_of() uses it ahead of any number in the clause.
    std::optional<double> factor;
    bool multiply = false, divide = false, plus = false, minus = false, up = false, down = false;
    std::optional<char> sign;  // of a number right after the name
};

Flags scan(const Words& words, const Clause& clause) {
    Flags flags;
    flags.factor = multiplier(words);
    flags.multiply = has_any(words, {"multiplied", "multiply", "times"}) || operator_after_name(words, "*") ||
                     operator_after_name(words, "x");
    flags.divide = has_any(words, {"divided", "divide"}) || operator_after_name(words, "/");
    flags.sign = signed_after_name(words, clause);
    flags.plus = has_any(words, {"plus", "add"}) || operator_after_name(words, "+") || flags.sign == '+';
    // A '-' in `sign` does not count as minus here: plan_change_input() asks what was meant
    // instead of subtracting.
    flags.minus = has_any(words, {"minus", "subtract", "take"}) || operator_after_name(words, "-");
    flags.up = has_any(words, kUp);
    flags.down = has_any(words, kDown);
    return flags;
}

// The input the clause changes, or the answer when it names none.
std::variant<const InputField*, Recognition> changed_input(const Words& words, const Clause& clause, const Flags& flags,
                                                           const Screen& screen) {
    // An ambiguous or found name settles the matter; the steps below serve clauses whose name is
    // absent or matches no input.
    const InputMatch match = find_named_input(screen.fields, clause.name);
    if (const auto* ambiguous = std::get_if<InputAmbiguous>(&match)) return Refusal{ambiguous->message};
    if (const auto* found = std::get_if<const InputField*>(&match)) return *found;
    const bool it_word = has_word(words, "it") || has_word(words, "that");
    // "it" is a filler and leaves the name empty, while "that" counts as a name word. Testing
    // it_word as well lets "double that" reach the input set last.
    if (screen.last_set_input && (clause.name.empty() || it_word)) {
        if (const InputField* input = input_with_symbol(screen, *screen.last_set_input)) return input;
        // The input set last is not among the fields now on the screen, so the phrase has nothing
        // to refer to.
        return NotMine{};
    }
    // With no input set before and something enlarged, "make it smaller" is about the enlarged
    // view and closes it.
    if (it_word && clause.name.empty() && !clause.number && screen.enlarged && flags.down) return plan_of(CloseAction{});
    if (clause.name.empty() && (it_word || flags.factor)) {
        if (screen.fields.empty()) return NotMine{};
        return Refusal{"which input? The inputs are " + join_symbols(screen.fields)};
    }
    // Only a name that looks like a symbol gets a refusal; other words fall through to NotMine.
    if (!clause.name.empty() && !screen.fields.empty() && looks_like_symbol(clause.name)) {
        return Refusal{"the open capability has no input \"" + join_typed_words(clause.name) + "\": its inputs are " +
                       join_symbols(screen.fields)};
    }
    return NotMine{};
}

// "increase by a half", "reduce by one half": half of the value, unless a
// unit follows ("by half a volt"); "add a half" adds 0.5.
bool is_half(const Words& words, const Clause& clause) {
    if (!clause.number || clause.number->unit) return false;
    // Looks only at the words the number was read from, so a "half" elsewhere in the clause does
    // not count.
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(clause.number_at);
    return std::any_of(first, first + static_cast<std::ptrdiff_t>(clause.number->used),
                       [](const Word& w) { return w.lower == "half"; });
}

// One step of the change, or the answer when the clause makes none: a
// refusal, not mine, or the plan of a setting ("increase R1 to 200").
std::variant<ChangeStep, Recognition> step_of(const Words& words, const Clause& clause, const Flags& flags,
                                              const InputField& input) {
    const Direction direction{flags.up, flags.down, flags.multiply, flags.divide};
    // The order of the cases decides: a factor word goes before a number, a ratio before multiply
    // and divide words, and those before a plain amount.
    if (flags.factor) return ChangeStep{fixed_factor(words, *flags.factor, direction), 0};
    if (is_ratio(words, clause)) {
        auto ratio = ratio_step(input, *clause.number, direction);
        if (auto* refusal = std::get_if<Refusal>(&ratio)) return *refusal;
        return std::get<ChangeStep>(ratio);
    }
    if (clause.number && flags.multiply) return ChangeStep{clause.number->value, 0};
    if (clause.number && flags.divide) {
        if (clause.number->value == 0) return zero_division_refusal();
        return ChangeStep{1 / clause.number->value, 0};
    }
    if (!clause.number) {
        const bool little = has_any(words, {"bit", "little", "slightly", "somewhat"});
        const bool large = has_any(words, {"lot", "way", "much"});
        // "a bit bigger" gives 1.1, "much bigger" 10 and plain "bigger" 2; downwards they are 0.9,
        // 0.1 and 0.5. A small word wins over a large one when both occur.
        if (flags.up) return ChangeStep{little ? 1.1 : large ? 10 : 2, 0};
        if (flags.down) return ChangeStep{little ? 0.9 : large ? 0.1 : 0.5, 0};
        return NotMine{};
    }
    const NumberRead& number = *clause.number;
    // Plus and minus words outrank the direction, which only decides when neither is there:
    // "reduce Km by 0.5" gives -1.
    const double sign = flags.plus ? 1 : flags.minus ? -1 : (flags.down && !flags.up) ? -1 : 1;
    const auto to = std::ranges::find_if(words, [](const Word& w) { return w.lower == "to"; });
    const bool is_percent = number.unit == "%";
    // A number right after "to" is the new value itself, not a step. A percentage is kept out and
    // stays relative to the current value.
    if (to != words.end() && number_follows(words, words.size(), static_cast<std::size_t>(to - words.begin())) &&
        !is_percent) {
        auto result = set_value_and_unit(input, number);
        if (const auto* message = std::get_if<std::string>(&result)) return Refusal{*message};
        auto& set = std::get<ValueAndUnit>(result);
        return plan_of(SetAction{input.symbol, set.value, set.unit});
    }
    // "reduce Km by 10%" gives 1 - 0.1 = 0.9.
    if (is_percent) return ChangeStep{1 + sign * number.value / 100, 0};
    // "reduce by one half" gives the factor 0.5, while "subtract a half" passes on and takes 0.5
    // off the value.
    if (!flags.plus && !flags.minus && is_half(words, clause)) return ChangeStep{1 + sign * 0.5, 0};
    const auto converted = convert_to_input_unit(input, number);
    if (const auto* message = std::get_if<std::string>(&converted)) return Refusal{*message};
    return ChangeStep{1, sign * std::get<double>(converted)};
}

}  // namespace

Refusal zero_division_refusal() { return Refusal{"dividing by zero is not a value"}; }

// Gives the number in the input's unit, or a message for the user. A number without a unit is
// taken to be in the input's unit already. With scales of 0.001 and 1, for instance, 500 becomes
// 500 x 0.001 / 1 = 0.5.
std::variant<double, std::string> convert_to_input_unit(const InputField& input, const NumberRead& number) {
    if (!number.unit) return number.value;
    const std::string& unit = *number.unit;
    const auto given = unit_scale(unit);
    if (!given) return "\"" + unit + "\" is not a unit for " + input.symbol;
    const auto own = unit_scale(input.unit);
    if (!own) return input.symbol + " has no unit to compare " + unit + " with";
    // The scales can be compared only within one quantity, so `first` has to agree before `second`
    // is used.
    if (given->first != own->first) return input.symbol + " is in " + input.unit + "; " + unit + " is another quantity";
    return number.value * given->second / own->second;
}

std::string changed_value_text(const InputField& input, double value) {
    if (input.type != "integer") return plan_number_text(value);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double whole = std::round(value);
    if (std::isnan(whole)) return "0";
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    // Casting a double outside the 64-bit range is undefined, so such values are held at the
    // limits. 2^63 itself is already one too large, hence >=; -2^63 still fits, hence < below.
    if (whole >= kTop) return std::to_string(std::numeric_limits<std::int64_t>::max());
    if (whole < -kTop) return std::to_string(std::numeric_limits<std::int64_t>::min());
    return std::to_string(static_cast<std::int64_t>(whole));
}

Recognition plan_change_input(const Words& words, std::size_t count, const Screen& screen) {
    // A count beyond the end of the words means all of them.
    const Words whole(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(count, words.size())));
    const std::optional<Repeat> repeat = find_repeat(whole);
    // Refers into `repeat` when there is one. From here on the clause is read without the count;
    // `whole` serves only to quote the user.
    const Words& clause = repeat ? repeat->rest : whole;
    const Clause read = read_clause(clause);
    const Flags flags = scan(clause, read);
    // With no other kind of change, exactly one of up and down has to be present, or a signed
    // number after the name.
    if (!flags.factor && !flags.multiply && !flags.divide && !flags.plus && !flags.minus) {
        if (flags.up == flags.down && !flags.sign) return NotMine{};
    } else if (flags.up && flags.down) {
        // An operation together with both directions contradicts itself and is not planned.
        return NotMine{};
    }
    auto named = changed_input(clause, read, flags, screen);
    if (auto* answer = std::get_if<Recognition>(&named)) return std::move(*answer);
    const InputField& input = *std::get<const InputField*>(named);
    // "Km -0.5" may mean the value -0.5 or a subtraction. Dropping the first character of "-0.5"
    // gives the amount "0.5" for the second suggestion.
    if (flags.sign == '-') {
        const std::string& text = read.number->text;
        const std::string amount = text.substr(1);
        return Refusal{"\"" + join_typed_words(whole) + "\" could set " + input.symbol + " to " + text + " or take " + amount +
                       " from it: say \"set " + input.symbol + " to " + text + "\" or \"" + input.symbol + " minus " +
                       amount + "\""};
    }
    const auto current = decimal(input.value);
    if (!current) {
        return Refusal{input.symbol + " is \"" + input.value + "\" now: only a number can be made larger or smaller"};
    }
    // Refuses "0 times" and "2.5 times"; the power below is thus taken over whole steps.
    if (repeat && (repeat->count < 1 || repeat->count != std::floor(repeat->count))) {
        return Refusal{"\"" + repeat->text + "\": a change repeats a whole number of times, once or more"};
    }
    auto stepped = step_of(clause, read, flags, input);
    if (auto* answer = std::get_if<Recognition>(&stepped)) {
        // A plan from step_of() sets a fixed value, which a second round would not alter, so a
        // count with it is refused.
        if (repeat && std::holds_alternative<Plan>(*answer)) {
            return Refusal{"setting " + input.symbol + " to " + read.number->text + " is done once: \"" + repeat->text +
                           "\" repeats a change such as \"by 10%\""};
        }
        return std::move(*answer);
    }
    const ChangeStep& step = std::get<ChangeStep>(stepped);
    const double times = repeat ? repeat->count : 1;
    // A step has either factor 1 or add 0, so this equals applying it `times` times over. From
    // 100, "by 10%" twice gives 100 x 1.1^2 = 121; from 10, adding 2 three times gives 10 + 2 x 3
    // = 16.
    const double value = *current * std::pow(step.factor, times) + step.add * times;
    // Repeated factors can overflow to infinity, and the current value may itself have been read
    // as infinite or not a number.
    if (!std::isfinite(value)) return Refusal{input.symbol + " would not be a finite number"};
    std::optional<std::string> unit;
    // The new value is in the input's own unit, so that unit goes with it, but only for inputs
    // that take one.
    if (input.takes_unit && !input.unit.empty()) unit = input.unit;
    return plan_of(SetAction{input.symbol, changed_value_text(input, value), unit});
}

}  // namespace qorvel::intent
