// The choice phase: a declared choice of a choice input written anywhere in
// the question ("with the Kosambi function"), compared word for word, then
// with normalised words ("tree" finds "trees"), then by the other names the
// reader's data gives it ("bits" for 2, "antisense" for template).
#include <algorithm>
#include <cctype>

#include "ask/clause_words.h"
#include "ask/context_words.h"
#include "ask/input_value_reader.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

// The other names the input declares for a choice, each a normalised
// phrase: "natural" and "nats" for "e" give "natural" and "nat".
std::vector<std::vector<std::string>> choice_aliases(const InputSpec& input, const std::string& choice) {
    std::vector<std::vector<std::string>> out;
    for (const auto& [named, names] : input.reading.choice_names) {
        if (named != choice) continue;
        for (const std::string& name : names) {
            std::vector<std::string> phrase = words_of_text(name);
            for (std::string& w : phrase) w = normalize_word(w);
            if (!phrase.empty()) out.push_back(std::move(phrase));
        }
    }
    return out;
}

std::vector<const std::string*> named_by_alias(const InputSpec& input, const std::vector<std::string>& question) {
    std::vector<const std::string*> found;
    for (const std::string& choice : input.choices)
        for (const std::vector<std::string>& alias : choice_aliases(input, choice))
            if (phrase_in(alias, question)) {
                found.push_back(&choice);
                break;
            }
    return found;
}

// The question's tokens without those a negation or "instead of" turns
// down: "classic Chao1, not the bias-corrected one" writes one choice.
std::vector<Token> kept_tokens(std::span<const Token> tokens) {
    const std::vector<ContrastSpan> asides = contrast_spans(tokens);
    const auto declined = declined_words(tokens);
    std::vector<Token> kept;
    kept.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!inside_any(asides, i) && !inside_declined(declined, i)) kept.push_back(tokens[i]);
    return kept;
}

std::vector<const std::string*> written_choices(const InputSpec& input, const std::vector<std::string>& words) {
    std::vector<std::string> normalized;
    // "Kosambi's" is "kosambis" without its apostrophe, which the stemmer
    // keeps whole (as it keeps "basis"): a last pass reads it as possessive.
    std::vector<std::string> possessive;
    for (const std::string& w : words) {
        normalized.push_back(normalize_word(w));
        possessive.push_back(w.ends_with("is") ? w.substr(0, w.size() - 1) : normalized.back());
    }
    const auto written_in = [&](const std::vector<std::string>& question) {
        std::vector<const std::string*> found;
        for (const std::string& choice : input.choices) {
            std::vector<std::string> phrase = words_of_text(choice);
            for (std::string& w : phrase) w = normalize_word(w);
            if (phrase_in(phrase, question)) found.push_back(&choice);
        }
        return found;
    };
    std::vector<const std::string*> found;
    for (const std::string& choice : input.choices)
        if (phrase_in(words_of_text(choice), words)) found.push_back(&choice);
    if (found.empty()) found = written_in(normalized);
    if (found.empty()) found = written_in(possessive);
    if (found.empty()) found = named_by_alias(input, normalized);
    // "sum of p_i squared": a symbol's "_" pieces, as the aliases are read.
    if (found.empty()) {
        std::vector<std::string> pieces;
        for (const std::string& w : normalized)
            for (std::string_view piece : split_at(w, '_'))
                if (!piece.empty()) pieces.push_back(normalize_word(piece));
        if (pieces.size() != normalized.size()) found = named_by_alias(input, pieces);
    }
    return found;
}

}  // namespace

void read_choices(State& s) {
    if (std::none_of(s.procedure.inputs.begin(), s.procedure.inputs.end(),
                     [&](const InputSpec& in) { return in.type == "choice" && !s.assigned(in); }))
        return;
    const std::vector<std::string> words = question_words(kept_tokens(s.tokens));
    for (const InputSpec& input : s.procedure.inputs) {
        if (input.type != "choice" || s.assigned(input)) continue;
        const std::vector<const std::string*> found = written_choices(input, words);
        if (found.size() == 1)
            s.values.insert_or_assign(input.symbol, InputValue::Text{*found[0]});
        else if (found.size() > 1)
            s.add_doubt(
                {DoubtKind::SeveralChoices, "several values of " + input.symbol + " are written", {}, input.symbol});
    }
}

}  // namespace qo::input_reader

namespace qo {

bool writes_a_choice(const Procedure& procedure, std::span<const Token> tokens) {
    const std::vector<std::string> words = question_words(tokens);
    return std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& input) {
        return input.type == "choice" && !input_reader::written_choices(input, words).empty();
    });
}

bool words_a_choice(const Procedure& procedure, const std::string& word) {
    return std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& input) {
        return input.type == "choice" && meaning_words(input.symbol, input.read_as()).contains(word);
    });
}

}  // namespace qo
