// The asides that turn down another capability, per reading.
#include "ask/declined_alternatives.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "ask/procedure_words.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo {

namespace {

std::size_t shared(const std::vector<std::string>& words, const TextSet& own) {
    return static_cast<std::size_t>(
        std::count_if(words.begin(), words.end(), [&](const std::string& w) { return own.contains(w); }));
}

// The capabilities whose name and keywords hold every word of the aside
// that this one's hold, and more of them: "not a Hill plot" turns down the
// Hill plot, not the Hill fit, though "hill" is the fit's word too.
std::vector<std::string> named_better(const AskIndex& index, const Procedure& procedure,
                                      const std::vector<std::string>& words) {
    const std::shared_ptr<const ProcedureWords> mine_words = procedure_words(index, procedure);
    const TextSet& own = mine_words->named;
    const std::size_t mine = shared(words, own);
    std::vector<std::string> keys;
    for (const auto& [key, other] : index.procedure_words) {
        if (key == procedure.key || shared(words, other->named) <= mine) continue;
        if (std::all_of(words.begin(), words.end(),
                        [&](const std::string& w) { return !own.contains(w) || other->named.contains(w); }))
            keys.push_back(key);
    }
    return keys;
}

// The aside's words, stop words left out and hyphenated words split; none
// when the aside holds a number that states a value.
std::optional<std::vector<std::string>> aside_words(std::span<const Token> tokens, std::size_t start, std::size_t end) {
    std::vector<std::string> words;
    for (std::size_t i = start; i < end; ++i) {
        // A formula's terms ("not the 2+4 rule") are no values.
        if (tokens[i].kind == TokenKind::Number && !names_no_value(tokens, i)) return std::nullopt;
        if (tokens[i].kind != TokenKind::Word) continue;
        // Short names count ("not the pI"); stop words do not.
        const std::string lower = lower_without_apostrophes(tokens[i]);
        for (std::string_view piece : split_at(lower, '-')) {
            std::string w = normalize_word(piece);
            if (!w.empty() && !is_stop_word(w)) words.push_back(std::move(w));
        }
    }
    return words;
}

}  // namespace

bool names_another_better(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens,
                          std::size_t start, std::size_t end) {
    const std::optional<std::vector<std::string>> words = aside_words(tokens, start, end);
    return words && !words->empty() && !named_better(index, procedure, *words).empty();
}

std::optional<std::string> sole_named(const AskIndex& index, std::span<const Token> tokens, std::size_t start,
                                      std::size_t end) {
    const std::optional<std::vector<std::string>> words = aside_words(tokens, start, end);
    if (!words || words->empty()) return std::nullopt;
    // One that holds every word is named better than by any other, unless
    // another holds them all too: "a full global alignment" beside a
    // semi-global one turns neither down.
    std::optional<std::string> named;
    for (const auto& [key, other] : index.procedure_words) {
        if (!std::all_of(words->begin(), words->end(), [&](const std::string& w) { return other->named.contains(w); }))
            continue;
        if (named) return std::nullopt;
        named = key;
    }
    return named;
}

DeclinedAsides declined_asides(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens) {
    DeclinedAsides declined;
    for (const ContrastSpan& span : contrast_spans(tokens)) {
        const std::optional<std::vector<std::string>> words = aside_words(tokens, span.start, span.end);
        if (!words || words->empty()) continue;
        std::vector<std::string> keys = named_better(index, procedure, *words);
        if (keys.empty()) continue;
        if (!span.bracketed) {
            declined.open_spans.push_back(span);
            for (std::string& key : keys) declined.open_capabilities.insert(std::move(key));
            continue;
        }
        declined.spans.push_back(span);
        for (std::string& key : keys) declined.capabilities.insert(std::move(key));
    }
    return declined;
}

}  // namespace qo
