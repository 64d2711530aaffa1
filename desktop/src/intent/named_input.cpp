// Finding the input a phrase names.
#include "intent/named_input.h"

#include <algorithm>

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel::intent {
namespace {

bool symbol_matches(const InputField& input, const Word& word) {
    if (qo::utf8::length(input.symbol) == 1) return word.typed == input.symbol;
    return word.lower == qo::unicode::to_lower(input.symbol);
}

bool keys_describe(const InputField& input, const std::vector<std::string>& keys) {
    const std::string symbol_key = word_key(input.symbol);
    const std::vector<std::string> meaning = key_words(input.meaning);
    return std::ranges::all_of(keys, [&](const std::string& key) {
        return key == symbol_key || key == "input" || key == "value" || std::ranges::find(meaning, key) != meaning.end();
    });
}

}  // namespace

InputMatch find_named_input(const std::vector<InputField>& inputs, const Words& phrase) {
    if (inputs.empty() || phrase.empty()) return InputNotFound{};
    const std::vector<std::string> keys = query_keys(content_words(lower_texts(phrase)));
    for (const Word& word : phrase) {
        for (const InputField& input : inputs) {
            if (!symbol_matches(input, word)) continue;
            if (keys_describe(input, keys)) return &input;
            return InputNotFound{};
        }
    }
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
    std::string list;
    for (const InputField* input : candidates) {
        if (!list.empty()) list += ", ";
        list += input->symbol + " (" + input->meaning + ")";
    }
    return InputAmbiguous{"\"" + join_typed_words(phrase) + "\" fits more than one input: " + list + "; name it by its symbol"};
}

}  // namespace qorvel::intent
