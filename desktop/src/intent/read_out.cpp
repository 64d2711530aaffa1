// "where am i", "what is the theme", "what is the answer", "what is the
// substrate concentration": a text to say, never an action.
#include "intent/read_out.h"

#include <algorithm>

#include "intent/named_input.h"
#include "intent/phrase_sets.h"
#include "model/manifest_shelf.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel::intent {
namespace {

// Answers questions about the window with text and no action. A clause is first compared whole
// with the fixed place questions; otherwise its question phrase and filler words come off and the
// rest is the subject. The subject is tried as the place, the theme, the main answer and then a
// named value, the last two only on a capability page. NotMine passes the clause on to the next
// recogniser.
constexpr std::string_view kQuestionPhrases[] = {
    "what is",  "what's",  "whats",   "what are", "how much is", "how big is", "how large is",
    "how high is", "tell me", "show me", "give me", "read me",  "say",        "what does",
    "what value is", "what was", "how much", "what", "value of"};

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::ranges::find(keys, key) != keys.end();
}

// Word order does not matter. An empty key list is within any list, so callers must rule it out
// where that would be a false match.
bool keys_within(const std::vector<std::string>& keys, const std::vector<std::string>& of) {
    return std::ranges::all_of(keys, [&](const std::string& k) { return contains(of, k); });
}

std::string place_answer(const Screen& screen) {
    std::string path;
    for (const std::string& name : screen.path_names) path += (path.empty() ? "" : " / ") + name;
    return "On screen: " + (path.empty() ? std::string("the home page") : path) + ".";
}

std::string subject_text(const Words& subject) {
    std::string text = clause_text(subject);
    while (text.starts_with("the ")) text.erase(0, 4);
    while (text.starts_with("a ")) text.erase(0, 2);
    return text;
}

std::string value_or_missing(const AnswerValue& chosen, const Screen& screen) {
    // In the refused state the value's name still serves to say what is missing, followed by the
    // refusal's message.
    if (screen.answer_state != "refused") return describe_value(chosen);
    return "There is no " + chosen.meaning + " now: " + screen.answer_message;
}

Recognition named_value(const Words& subject, const Screen& screen) {
    const std::vector<std::string> keys = query_keys(content_words(lower_texts(subject)));
    const AnswerValue* by_symbol = find_by_symbol(screen.answer_values, subject);
    auto matches = name_matches(screen.answer_values, keys);
    // A symbol typed in another case than several values' symbols asks which.
    if (matches.empty() && !by_symbol) matches = values_by_symbol(screen.answer_values, subject);
    const auto exact = exact_name_matches(matches, keys);
    // One partial match is enough. Among several, one whose key words equal the asked ones wins,
    // so "rate" can pick a value called "rate" over one called "maximal rate".
    if (matches.size() == 1 || exact.size() == 1) {
        // A symbol that identifies one value goes ahead of the match by name.
        const AnswerValue* chosen = by_symbol ? by_symbol : matches.size() == 1 ? matches[0] : exact[0];
        return say_only(value_or_missing(*chosen, screen));
    }
    if (matches.empty() && by_symbol) return say_only(value_or_missing(*by_symbol, screen));
    if (matches.empty()) {
        // A refused answer may not list the value asked for, so the capability's declared outputs
        // are searched for the name instead. The keys must not be empty, or the first output would
        // match.
        if (screen.answer_state == "refused" && !keys.empty() && screen.capability_path) {
            if (const auto path = split_model_path(*screen.capability_path)) {
                if (const CapData* cap = capability_data(path->first, path->second)) {
                    if (const Output* out = find_output(cap->outputs, keys, subject)) {
                        return say_only("There is no " + out->meaning + " now: " + screen.answer_message);
                    }
                }
            }
        }
        // Outputs were tried first, so an input is reported only when no answer value fits.
        const InputMatch match = find_named_input(screen.fields, subject);
        if (const auto* found = std::get_if<const InputField*>(&match)) {
            const InputField& input = **found;
            return say_only(input.symbol + " (" + input.meaning + ") is set to " + input.value +
                            (input.unit.empty() ? "" : " " + input.unit) + ".");
        }
        return NotMine{};
    }
    std::string list;
    for (const AnswerValue* v : matches) list += (list.empty() ? "" : ", ") + v->meaning + " (" + v->symbol + ")";
    return say_only("Which one: " + list + "?");
}

}  // namespace

std::string describe_value(const AnswerValue& value) {
    std::string name = value.symbol;
    if (!value.meaning.empty()) {
        std::size_t i = 0;
        std::string first;
        // Decodes one whole UTF-8 character so that a first letter of several bytes is capitalised
        // intact. Meaning "rate", symbol "v", value "2" and unit "mM/s" give "Rate v is 2 mM/s."
        qo::utf8::append(first, qo::utf8::decode(value.meaning, i));
        name = qo::unicode::to_upper(first) + value.meaning.substr(i) + " " + value.symbol;
    }
    return name + " is " + value.value + (value.unit.empty() ? "" : " " + value.unit) + ".";
}

// With symbols "Km" and "KM", the word "Km" finds only the first, while "km" finds both. The
// pointers refer into the given vector, which must outlive them and stay unchanged.
std::vector<const AnswerValue*> values_by_symbol(const std::vector<AnswerValue>& values, const Words& words) {
    for (const AnswerValue& value : values) {
        if (std::ranges::any_of(words, [&](const Word& w) { return w.typed == value.symbol; })) return {&value};
    }
    std::vector<const AnswerValue*> folded;
    for (const AnswerValue& value : values) {
        const std::string symbol = qo::unicode::to_lower(value.symbol);
        if (std::ranges::any_of(words, [&](const Word& w) { return w.lower == symbol; })) folded.push_back(&value);
    }
    return folded;
}

const AnswerValue* find_by_symbol(const std::vector<AnswerValue>& values, const Words& words) {
    const auto found = values_by_symbol(values, words);
    // Null stands for no match as well as for several; a caller that must tell them apart uses
    // values_by_symbol.
    return found.size() == 1 ? found.front() : nullptr;
}

std::vector<const AnswerValue*> name_matches(const std::vector<AnswerValue>& values, const std::vector<std::string>& keys) {
    std::vector<const AnswerValue*> out;
    // Without this check every value would match, since an empty key list is within any meaning.
    if (keys.empty()) return out;
    for (const AnswerValue& value : values) {
        if (keys_within(keys, key_words(value.meaning))) out.push_back(&value);
    }
    return out;
}

std::vector<const AnswerValue*> exact_name_matches(const std::vector<const AnswerValue*>& values,
                                                   const std::vector<std::string>& keys) {
    std::vector<const AnswerValue*> out;
    for (const AnswerValue* value : values) {
        // Compares the key words in order and number, so a meaning with one word more is not
        // exact.
        if (key_words(value->meaning) == keys) out.push_back(value);
    }
    return out;
}

// Returns the first output in list order that fits by name or by symbol, so an earlier symbol
// match beats a later name match. The pointer refers into the given vector.
const Output* find_output(const std::vector<Output>& outputs, const std::vector<std::string>& keys, const Words& words) {
    for (const Output& output : outputs) {
        if (keys_within(keys, key_words(output.meaning))) return &output;
        const std::string symbol = qo::unicode::to_lower(output.symbol);
        if (std::ranges::any_of(words, [&](const Word& w) { return w.lower == symbol; })) return &output;
    }
    return nullptr;
}

std::optional<std::pair<std::string, std::string>> split_model_path(std::string_view text) {
    // Only the first slash divides: "orvane/a/b" gives "orvane" and "a/b".
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return std::pair{std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
}

const CapData* capability_data(std::string_view model, std::string_view capability) {
    if (model != "orvane") return nullptr;
    return manifest_cap(model, capability);
}

Words drop_filler_words(const Words& words) {
    Words out;
    for (const Word& w : words) {
        // Drops these words wherever they stand, so "Km set to now ?" leaves just "Km".
        if (!is_one_of(w.lower, {"?", "to", "be", "on", "at", "now", "out", "set", "here", "come", "used", "equal",
                                 "shown", "right", "given", "typed", "equals", "screen", "entered", "currently"})) {
            out.push_back(w);
        }
    }
    return out;
}

Recognition plan_read_out(const Words& words, const Screen& screen) {
    std::string whole;
    for (const Word& w : words) {
        if (w.lower != "?") whole += (whole.empty() ? "" : " ") + w.lower;
    }
    // Compared before the question phrase is cut off, because "where am i" begins with none of
    // those phrases.
    if (is_one_of(whole, {"where am i", "what is open", "what is on screen", "what's open", "what am i looking at",
                          "what is this", "what page is this", "which capability is this", "what's on screen"})) {
        return say_only(place_answer(screen));
    }
    const std::size_t skip = leading_phrase_length(words, kQuestionPhrases);
    if (skip == 0) return NotMine{};
    const Words subject = drop_filler_words(Words(words.begin() + static_cast<std::ptrdiff_t>(skip), words.end()));
    if (subject.empty()) return NotMine{};
    // A number or an equals sign suggests a value to set or compute, so the clause is left to the
    // recognisers after this one.
    if (std::ranges::any_of(subject, [](const Word& w) { return is_number_word(w.lower) || w.lower == "="; })) {
        return NotMine{};
    }
    // A subject of more than six content words is taken to be more than the name of a value.
    if (content_words(lower_texts(subject)).size() > 6) return NotMine{};
    const std::string text = subject_text(subject);
    if (is_one_of(text, {"open", "this", "this page", "where am i"})) return say_only(place_answer(screen));
    if (is_one_of(text, {"mode", "theme", "the theme"})) {
        return say_only(std::string("The ") + (screen.dark ? "dark" : "light") + " theme.");
    }
    if (screen.view != "capability") return NotMine{};
    if (is_one_of(text, {"it", "answer", "result", "output", "the answer", "the result", "the output"})) {
        if (screen.answer_state == "refused") return say_only("There is no number: " + screen.answer_message);
        // The first value in the list stands for the answer as a whole.
        if (!screen.answer_values.empty()) return say_only(describe_value(screen.answer_values.front()));
        return NotMine{};
    }
    return named_value(subject, screen);
}

}  // namespace qorvel::intent
