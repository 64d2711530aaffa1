// The asides that turn down another capability, per reading.
#include "ask/declined_alternatives.h"

#include <algorithm>

#include "ask/procedure_words.h"
#include "ask/reader_words.h"

namespace qo {

namespace {

std::size_t shared(const std::vector<std::string>& words, const TextSet& own) {
    return static_cast<std::size_t>(
        std::count_if(words.begin(), words.end(), [&](const std::string& w) { return own.contains(w); }));
}

// The capabilities that hold every word of the aside this one holds, and
// more of them: "not a Hill plot" turns down the Hill plot, not the Hill fit,
// though "hill" is the fit's word too.
std::vector<std::string> named_better(const AskIndex& index, const Procedure& procedure,
                                      const std::vector<std::string>& words) {
    const TextSet& own = procedure_words(index, procedure)->pairs;
    const std::size_t mine = shared(words, own);
    std::vector<std::string> keys;
    for (const auto& [key, other] : index.procedure_words) {
        if (key == procedure.key || shared(words, other->pairs) <= mine) continue;
        if (std::all_of(words.begin(), words.end(),
                        [&](const std::string& w) { return !own.contains(w) || other->pairs.contains(w); }))
            keys.push_back(key);
    }
    return keys;
}

}  // namespace

DeclinedAsides declined_asides(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens) {
    DeclinedAsides declined;
    for (const ContrastSpan& span : contrast_spans(tokens)) {
        std::vector<std::string> words;
        bool value = false;  // an aside holding a number states a value, not an alternative
        for (std::size_t i = span.start; i < span.end; ++i) {
            if (tokens[i].kind == TokenKind::Number) value = true;
            if (tokens[i].kind != TokenKind::Word) continue;
            for (NameWordPair& pair : name_word_pairs(tokens[i].text)) words.push_back(std::move(pair.word));
        }
        if (value || words.empty()) continue;
        std::vector<std::string> keys = named_better(index, procedure, words);
        if (keys.empty()) continue;
        declined.spans.push_back(span);
        for (std::string& key : keys) declined.capabilities.insert(std::move(key));
    }
    return declined;
}

}  // namespace qo
