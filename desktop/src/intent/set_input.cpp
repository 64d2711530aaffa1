// "set R1 to 120 ohm", "use 5 V for VCC", "set the mode to common emitter".
#include "intent/set_input.h"

#include <algorithm>
#include <array>

#include "intent/named_input.h"
#include "intent/numbers.h"
#include "intent/phrase_sets.h"
#include "intent/units.h"
#include "qo/text/unicode.h"

namespace qorvel::intent {
namespace {

// Reads one clause as a request to set an input and answers with a plan, a Refusal carrying a
// message, or NotMine when the clause is not such a request. plan_set_input skips leading verbs
// and articles, then tries three readings in order: a number before "for", the first number
// anywhere else, and finally text or an option. Each reading finds the input among the screen's
// fields, and the number readings pass through set_plan, which checks the unit. The screen is only
// read; the change itself is carried by the SetAction in the plan.
constexpr std::array<std::string_view, 14> kVerbs = {"set",  "put",   "use",    "let",    "try",    "make", "type",
                                                     "give", "fill",  "enter",  "change", "assign", "update", "switch"};
// These serve twice: plan_text_form splits name from text at the first one, and name_words drops
// them all from a name.
constexpr std::array<std::string_view, 14> kSeparators = {"to", "=", "at", "as", "be", "is", "equal", "equals",
                                                          "of", "should", "becomes", "into", "with", "on"};
constexpr std::array<std::string_view, 10> kQuestionStarts = {"a",    "an",      "how",       "why",      "what",
                                                              "find", "which",   "compute",   "calculate", "determine"};
// The only words allowed after the number and its unit: "set R1 to 5 V now" is accepted, "set R1
// to 5 V tomorrow" is not.
constexpr std::array<std::string_view, 6> kTrailing = {".", "!", "now", "please", "thanks", "instead"};

template <std::size_t N>
bool in(const std::array<std::string_view, N>& set, std::string_view word) {
    return std::ranges::find(set, word) != set.end();
}

// Copies the half-open range [from, to); callers must keep from <= to <= words.size().
Words slice(const Words& words, std::size_t from, std::size_t to) {
    return Words(words.begin() + static_cast<std::ptrdiff_t>(from), words.begin() + static_cast<std::ptrdiff_t>(to));
}

Recognition set_plan(const InputField& input, const NumberRead& number) {
    auto result = set_value_and_unit(input, number);
    // A string in the result is the reason the value was turned down, and it becomes the refusal
    // text as it is.
    if (auto* message = std::get_if<std::string>(&result)) return Refusal{*message};
    auto& value = std::get<ValueAndUnit>(result);
    return plan_of(SetAction{input.symbol, value.value, value.unit});
}

std::string no_input_text(const Words& name, const Screen& screen) {
    if (screen.fields.empty()) return "no capability is open, so there is no input \"" + join_typed_words(name) + "\" (open one first)";
    return "the open capability has no input \"" + join_typed_words(name) + "\": its inputs are " + join_symbols(screen.fields);
}

std::string choices_text(const InputField& input) {
    // A boolean's options are fixed here and do not come from input.choices.
    if (input.type == "boolean") return "true, false";
    std::string out;
    for (const std::string& c : input.choices) out += (out.empty() ? "" : ", ") + c;
    return out;
}

// "use 5 V for VCC": none when the clause has no such form.
std::optional<Recognition> plan_for_form(const Words& words, std::size_t k, bool verb, const Screen& screen) {
    std::size_t f = 0;
    while (f < words.size() && words[f].lower != "for") ++f;
    // nullopt means the clause lacks this form and plan_set_input goes on to the next reading;
    // NotMine below is a final answer that stops it.
    if (f >= words.size() || f <= k) return std::nullopt;
    for (std::size_t p = k; p < f; ++p) {
        // Passing f as the end keeps the number's unit from reaching past "for".
        const auto number = read_number_at(words, f, p);
        if (!number) continue;
        // The number and its unit must run right up to "for". In "use 5 V for VCC" the number
        // starts at 1 and uses two words, which gives 3, the index of "for".
        if (p + number->used != f) return std::nullopt;
        const Words name = slice(words, f + 1, words.size());
        const InputMatch match = find_named_input(screen.fields, name);
        if (auto* found = std::get_if<const InputField*>(&match)) return set_plan(**found, *number);
        if (auto* ambiguous = std::get_if<InputAmbiguous>(&match)) return Refusal{ambiguous->message};
        // With a verb and an open capability the clause is plainly a setting, so an unknown name
        // gets a refusal listing the inputs.
        if (verb && !screen.fields.empty()) return Refusal{no_input_text(name, screen)};
        return NotMine{};
    }
    return std::nullopt;
}

// The result points into screen.fields. It is null when nothing was set yet or when the remembered
// symbol is not among the current fields.
const InputField* last_set(const Screen& screen) {
    if (!screen.last_set_input) return nullptr;
    for (const InputField& f : screen.fields) {
        if (f.symbol == *screen.last_set_input) return &f;
    }
    return nullptr;
}

Recognition plan_value_form(const Words& words, std::size_t k, std::size_t p, const NumberRead& number, bool verb,
                            const Screen& screen) {
    for (std::size_t i = p + number.used; i < words.size(); ++i) {
        if (!in(kTrailing, words[i].lower)) return NotMine{};
    }
    // "x * 2" is arithmetic, never a setting to the bare number.
    if (p > 0 && is_one_of(words[p - 1].lower, {"+", "-", "*", "/"})) return NotMine{};
    // What stands between the verb and the number is the name: "set the value of R1 to 120 ohm"
    // leaves just "R1".
    const Words name = name_words(slice(words, k, p));
    const InputField* input = nullptr;
    const bool pronoun = name.size() == 1 && (name[0].lower == "it" || name[0].lower == "that" || name[0].lower == "this");
    // "set it to 5" and "set to 5" both mean the input set last. Without a verb the empty name is
    // not enough, so a bare "5 V" is left alone, though "it = 5" still counts.
    if (name.empty() || pronoun) {
        input = last_set(screen);
        if (!input) {
            if (pronoun) return Refusal{"which input? The inputs are " + join_symbols(screen.fields)};
            return NotMine{};
        }
        if (name.empty() && !verb) return NotMine{};
    } else {
        const InputMatch match = find_named_input(screen.fields, name);
        if (auto* ambiguous = std::get_if<InputAmbiguous>(&match)) return Refusal{ambiguous->message};
        if (std::holds_alternative<InputNotFound>(match)) {
            const bool equals = p > 0 && words[p - 1].lower == "=";
            // An unknown name is refused only when it looks like a symbol: "R9 = 5" gets a
            // message, while "set the table to 5" is NotMine.
            if ((verb || equals) && looks_like_symbol(name)) return Refusal{no_input_text(name, screen)};
            return NotMine{};
        }
        input = std::get<const InputField*>(match);
    }
    if (input->type == "choice" || input->type == "boolean") {
        // These inputs take an option, not a number, so the answer lists the options.
        return Refusal{input->symbol + " is one of: " + choices_text(*input)};
    }
    return set_plan(*input, number);
}

Recognition plan_text_form(const Words& words, std::size_t k, bool verb, const Screen& screen) {
    std::size_t s = 0;
    while (s < words.size() && !in(kSeparators, words[s].lower)) ++s;
    // "set the mode to common emitter" has k at 2 and the separator at 3, so the name is "mode"
    // and the rest is the option. A name that matches no input falls through to the search by
    // option below.
    if (s < words.size() && s >= k) {
        const InputMatch match = find_named_input(screen.fields, slice(words, k, s));
        if (auto* ambiguous = std::get_if<InputAmbiguous>(&match)) return Refusal{ambiguous->message};
        if (auto* found = std::get_if<const InputField*>(&match)) {
            const InputField& input = **found;
            const Words after = slice(words, s + 1, words.size());
            if (input.type == "boolean" || input.type == "choice") {
                if (auto option = option_from_words(input, after)) return plan_of(SetAction{input.symbol, *option, std::nullopt});
                return Refusal{input.symbol + " is one of: " + choices_text(input)};
            }
            // This form is reached only when no number was read from the clause, so a numeric
            // input has nothing to take.
            if (input.type == "number" || input.type == "integer" || after.empty()) return NotMine{};
            return plan_of(SetAction{input.symbol, join_typed_words(after), std::nullopt});
        }
    }
    if (!verb) return NotMine{};
    const Words rest = slice(words, k, words.size());
    const InputField* chosen = nullptr;
    std::optional<std::string> option;
    int count = 0;
    for (const InputField& input : screen.fields) {
        // Booleans are left out because option_from_words reads the same words for each of them,
        // so an option alone could not tell which is meant.
        if (input.type != "choice") continue;
        if (auto o = option_from_words(input, rest)) {
            ++count;
            chosen = &input;
            option = o;
        }
    }
    // The option has to fit exactly one input; with none or several there is no way to choose.
    if (count != 1) return NotMine{};
    return plan_of(SetAction{chosen->symbol, *option, std::nullopt});
}

}  // namespace

Words name_words(const Words& words) {
    Words out;
    for (const Word& w : words) {
        if (in(kSeparators, w.lower) || w.lower == "a" || w.lower == "an" || w.lower == "the" || w.lower == "its" ||
            w.lower == "now" || w.lower == "value") {
            continue;
        }
        out.push_back(w);
    }
    return out;
}

std::string join_symbols(const std::vector<InputField>& inputs) {
    std::string out;
    for (const InputField& input : inputs) out += (out.empty() ? "" : ", ") + input.symbol;
    return out;
}

bool looks_like_symbol(const Words& words) {
    // "R1" passes by its digit and "VCC" by its capitals, while "Gain" and a lone "V" do not. The
    // typed form is used because capitals matter.
    if (words.size() != 1) return false;
    const std::string& t = words[0].typed;
    const bool digit = t.size() <= 6 && std::ranges::any_of(t, [](char c) { return c >= '0' && c <= '9'; });
    const bool capitals = t.size() >= 2 && std::ranges::all_of(t, [](char c) { return c >= 'A' && c <= 'Z'; });
    return digit || capitals;
}

std::optional<std::string> option_from_words(const InputField& input, const Words& words) {
    if (input.type == "boolean") {
        if (has_word(words, "on") || has_word(words, "true") || has_word(words, "yes")) return "true";
        if (has_word(words, "false") || has_word(words, "off") || has_word(words, "no")) return "false";
        return std::nullopt;
    }
    std::vector<std::string> choices = input.choices;
    // Longest first, so a choice that contains a shorter one is tried before it. Sorting a copy
    // keeps the input's own order for choices_text.
    std::ranges::stable_sort(choices, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string joined;
    // The words are joined without spaces and the key loses its spaces, hyphens and underscores,
    // so "common emitter" finds the choice "common_emitter". The choice is returned as the input
    // spells it.
    for (const Word& w : words) joined += w.lower;
    for (const std::string& choice : choices) {
        std::string key;
        for (char c : qo::unicode::to_lower(choice)) {
            if (c != ' ' && c != '-' && c != '_') key += c;
        }
        if (joined.find(key) != std::string::npos) return choice;
    }
    return std::nullopt;
}

Recognition plan_set_input(const Words& words, const Screen& screen) {
    // Only the first word is checked, so a question word later in the clause does not matter.
    if (words.empty() || in(kQuestionStarts, words[0].lower)) return NotMine{};
    std::size_t k = 0;
    while (k < words.size() && (in(kVerbs, words[k].lower) || is_a_or_an(words[k].lower) || words[k].lower == "the")) ++k;
    // Articles also move k forward, so the first word decides whether there is a verb: "the R1 =
    // 5" has k at 1 but no verb.
    const bool verb = k > 0 && in(kVerbs, words[0].lower);
    if (auto answer = plan_for_form(words, k, verb, screen)) return *answer;
    for (std::size_t p = k; p < words.size(); ++p) {
        // The first number found settles the answer; a second one would be an unexpected trailing
        // word and give NotMine.
        if (auto number = read_number_at(words, words.size(), p)) return plan_value_form(words, k, p, *number, verb, screen);
    }
    return plan_text_form(words, k, verb, screen);
}

}  // namespace qorvel::intent
