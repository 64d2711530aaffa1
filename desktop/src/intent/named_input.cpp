// Finding the input a phrase names.
#include "intent/named_input.h"

#include <algorithm>

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel::intent {
namespace {

// Longest run of words read as one symbol ("mu max" for mu_max).
constexpr std::size_t kLongestSpelling = 4;

enum class Spelled { no, folded, exact };

std::string without_underscores(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '_') out += c;
    }
    return out;
}

// A symbol or a typed word with "-" read as "_" and a Greek mu or micro
// sign as "mu".
std::string spelled_form(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with("\u03bc") || text.substr(i).starts_with("\u00b5")) {
            out += "mu";
            i += 2;
            continue;
        }
        out += text[i] == '-' ? '_' : text[i];
        ++i;
    }
    return out;
}

bool is_content_word(const Word& word) { return !content_words({word.lower}).empty(); }

// How the words [from, from + n) of the phrase spell an input's symbol: as
// typed, or only in another case. A one-character symbol is only ever typed
// exactly ("C" and "c" are different inputs). Several words spell a symbol
// when joined by "_" or by nothing ("mu max", "mumax", "mu-max" and
// "μmax" for mu_max).
Spelled spelling(const InputField& input, const Words& phrase, std::size_t from, std::size_t n) {
    if (n == 1 && qo::utf8::length(input.symbol) == 1) return phrase[from].typed == input.symbol ? Spelled::exact : Spelled::no;
    const std::string symbol = spelled_form(input.symbol);
    std::string underscored, plain;
    for (std::size_t i = from; i < from + n; ++i) {
        const std::string typed = spelled_form(phrase[i].typed);
        underscored += (i > from ? "_" : "") + typed;
        plain += without_underscores(typed);
    }
    const bool joined = n > 1 || symbol.find('_') != std::string::npos;
    const std::string bare = without_underscores(symbol);
    if (underscored == symbol || (joined && plain == bare)) return Spelled::exact;
    const std::string lower = qo::unicode::to_lower(symbol);
    if (qo::unicode::to_lower(underscored) == lower || (joined && qo::unicode::to_lower(plain) == qo::unicode::to_lower(bare))) {
        return Spelled::folded;
    }
    return Spelled::no;
}

bool keys_describe(const InputField& input, const std::vector<std::string>& keys) {
    const std::string symbol_key = word_key(input.symbol);
    const std::vector<std::string> meaning = key_words(input.meaning);
    return std::ranges::all_of(keys, [&](const std::string& key) {
        return key == symbol_key || key == "input" || key == "value" || std::ranges::find(meaning, key) != meaning.end();
    });
}

std::string ambiguous_text(const Words& phrase, const std::vector<const InputField*>& candidates) {
    std::string list;
    for (const InputField* input : candidates) {
        if (!list.empty()) list += ", ";
        list += input->symbol + " (" + input->meaning + ")";
    }
    return "\"" + join_typed_words(phrase) + "\" fits more than one input: " + list + "; name it by its symbol";
}

// The input whose symbol the words [from, from + n) spell, checked against
// the phrase's other words; none when they spell no symbol.
std::optional<InputMatch> symbol_at(const std::vector<InputField>& inputs, const Words& phrase, std::size_t from,
                                    std::size_t n) {
    std::vector<const InputField*> exact, folded;
    for (const InputField& input : inputs) {
        const Spelled spelled = spelling(input, phrase, from, n);
        if (spelled == Spelled::exact) exact.push_back(&input);
        if (spelled == Spelled::folded) folded.push_back(&input);
    }
    if (exact.empty() && folded.empty()) return std::nullopt;
    if (exact.empty() && folded.size() > 1) return InputAmbiguous{ambiguous_text(phrase, folded)};
    const InputField* input = exact.empty() ? folded.front() : exact.front();
    Words others(phrase.begin(), phrase.begin() + static_cast<std::ptrdiff_t>(from));
    others.insert(others.end(), phrase.begin() + static_cast<std::ptrdiff_t>(from + n), phrase.end());
    if (keys_describe(*input, query_keys(content_words(lower_texts(others))))) return input;
    return InputNotFound{};
}

// Among inputs that the phrase's keys fit equally, the one whose meaning
// holds every content word of the phrase as typed, when the others hold
// them only in another case ("aa homozygotes" and "AA homozygotes" are
// different inputs); none unless exactly one does.
const InputField* fitting_case(const std::vector<const InputField*>& candidates, const Words& phrase) {
    std::vector<std::string_view> typed;
    for (const Word& word : phrase) {
        if (!is_content_word(word)) continue;
        for (std::string_view run : alphanumeric_runs(word.typed)) typed.push_back(run);
    }
    const InputField* chosen = nullptr;
    for (const InputField* input : candidates) {
        const std::vector<std::string_view> meaning = alphanumeric_runs(input->meaning);
        const auto holds = [&](std::string_view w, bool fold) {
            return std::ranges::any_of(meaning, [&](std::string_view m) {
                return m == w || (fold && qo::unicode::to_lower(m) == qo::unicode::to_lower(w));
            });
        };
        if (!std::ranges::all_of(typed, [&](std::string_view w) { return holds(w, true); })) return nullptr;
        if (!std::ranges::all_of(typed, [&](std::string_view w) { return holds(w, false); })) continue;
        if (chosen) return nullptr;
        chosen = input;
    }
    return chosen;
}

}  // namespace

InputMatch find_named_input(const std::vector<InputField>& inputs, const Words& phrase) {
    if (inputs.empty() || phrase.empty()) return InputNotFound{};
    for (std::size_t from = 0; from < phrase.size(); ++from) {
        for (std::size_t n = std::min(kLongestSpelling, phrase.size() - from); n >= 1; --n) {
            const auto run_is_words = [&] {
                return std::all_of(phrase.begin() + static_cast<std::ptrdiff_t>(from),
                                   phrase.begin() + static_cast<std::ptrdiff_t>(from + n), is_content_word);
            };
            if (n > 1 && !run_is_words()) continue;
            if (auto match = symbol_at(inputs, phrase, from, n)) return *match;
        }
    }
    const std::vector<std::string> keys = query_keys(content_words(lower_texts(phrase)));
    if (keys.empty()) return InputNotFound{};
    std::vector<const InputField*> candidates;
    std::vector<const InputField*> exact;
    for (const InputField& input : inputs) {
        const std::vector<std::string> meaning = key_words(input.meaning);
        if (meaning.empty()) continue;
        const bool all = std::ranges::all_of(keys, [&](const std::string& k) { return std::ranges::find(meaning, k) != meaning.end(); });
        if (!all) continue;
        candidates.push_back(&input);
        if (meaning == keys) exact.push_back(&input);
    }
    if (candidates.empty()) return InputNotFound{};
    if (candidates.size() == 1) return candidates.front();
    if (exact.size() == 1) return exact.front();
    if (const InputField* input = fitting_case(candidates, phrase)) return input;
    return InputAmbiguous{ambiguous_text(phrase, candidates)};
}

}  // namespace qorvel::intent
