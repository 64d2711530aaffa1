// The choice phase: a declared choice of a choice input written anywhere in
// the question ("with the Kosambi function"), compared word for word, then
// with normalised words ("tree" finds "trees"), then by the other names the
// reader's data gives it ("bits" for 2, "antisense" for template).
#include <algorithm>
#include <array>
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
            const std::vector<std::string> phrase = normalized_words_of_text(name);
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
// With `negated`, also without the words a negation turns down.
std::vector<Token> kept_tokens(std::span<const Token> tokens, const std::vector<bool>* negated = nullptr) {
    const std::vector<ContrastSpan> asides = contrast_spans(tokens);
    const auto declined = declined_words(tokens);
    std::vector<Token> kept;
    kept.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!inside_any(asides, i) && !inside_declined(declined, i) && !(negated && (*negated)[i]))
            kept.push_back(tokens[i]);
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
            const std::vector<std::string> phrase = normalized_words_of_text(choice);
            if (phrase_in(phrase, question)) found.push_back(&choice);
        }
        return found;
    };
    // Each choice written in any of the forms or by another of its names
    // ("Haldane's ..., and with Kosambi's" writes two), in the choices' order.
    const std::vector<const std::string*> normal = written_in(normalized), owned = written_in(possessive),
                                          aliased = named_by_alias(input, normalized);
    std::vector<const std::string*> found;
    for (const std::string& choice : input.choices) {
        const auto in = [&](const std::vector<const std::string*>& list) {
            return std::find(list.begin(), list.end(), &choice) != list.end();
        };
        if (phrase_in(words_of_text(choice), words) || in(normal) || in(owned) || in(aliased)) found.push_back(&choice);
    }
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

// "it is not the coding strand", "the non-coding strand": the first word
// after a negation, past little words, is turned down; it is blanked, so
// no choice is read from it.
// A choice named with a negation of its own ("haldane (no interference)")
// keeps its words.

bool names_a_choice_by_negation(const InputSpec& input) {
    for (const std::string& choice : input.choices) {
        for (const std::string& w : words_of_text(choice))
            if (is_negation_word(w)) return true;
        for (const std::vector<std::string>& alias : choice_aliases(input, choice))
            for (const std::string& w : alias)
                if (is_negation_word(w)) return true;
    }
    return false;
}

// Whether the words from i on write one of the input's choices or their
// other names ("without replacement"): a "without" there names a choice.
bool opens_a_choice_name(const InputSpec& input, const std::vector<std::string>& words, std::size_t i) {
    const auto starts_here = [&](const std::vector<std::string>& phrase) {
        if (phrase.empty() || i + phrase.size() > words.size()) return false;
        for (std::size_t k = 0; k < phrase.size(); ++k)
            if (normalize_word(words[i + k]) != phrase[k]) return false;
        return true;
    };
    for (const std::string& choice : input.choices)
        for (const std::vector<std::string>& alias : choice_aliases(input, choice))
            if (starts_here(alias)) return true;
    return false;
}

// The tokens of the words a negation turns down: the first word after it,
// past little words ("not the coding strand", "without the finite-sample
// correction", "not in nats"), or the rest of its own word ("non-coding"). A "without"
// that opens one of the input's choice names turns nothing down.
std::vector<bool> negated_tokens(std::span<const Token> tokens, const InputSpec& input) {
    static constexpr std::array<std::string_view, 10> little = {"the", "a",   "an",    "on", "of",
                                                                 "from", "for", "using", "in", "as"};
    const auto is_little = [](std::string_view w) { return std::find(little.begin(), little.end(), w) != little.end(); };
    std::vector<std::string> words;
    std::vector<std::size_t> token_of;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word) continue;
        for (std::string& w : question_words(tokens.subspan(t, 1))) {
            words.push_back(std::move(w));
            token_of.push_back(t);
        }
    }
    std::vector<bool> out(tokens.size(), false);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool without = words[i] == "without" && !opens_a_choice_name(input, words, i);
        if (!is_negation_word(words[i]) && !without) continue;
        std::size_t k = i + 1;
        while (k < words.size() && k <= i + 3 && is_little(words[k])) ++k;
        if (k < words.size() && k <= i + 3) out[token_of[k]] = true;
    }
    return out;
}

// A choice named with a negation of its own, written after another one
// ("without assuming there's no interference", "not with no replacement"):
// the two cancel, so the choice is turned down, not stated.
bool negated_twice(const InputSpec& input, const std::string& choice, const std::vector<std::string>& words) {
    for (const std::vector<std::string>& alias : choice_aliases(input, choice)) {
        if (std::none_of(alias.begin(), alias.end(), [](const std::string& w) { return is_negation_word(w); }))
            continue;
        for (std::size_t i = 0; i + alias.size() <= words.size(); ++i) {
            if (!std::equal(alias.begin(), alias.end(), words.begin() + static_cast<std::ptrdiff_t>(i),
                            [](const std::string& a, const std::string& w) { return a == normalize_word(w); }))
                continue;
            for (std::size_t k = i > 4 ? i - 4 : 0; k < i; ++k)
                if (is_negation_word(words[k]) || words[k] == "without") return true;
        }
    }
    return false;
}

// A choice answered no ("rooted: no", "rooted = no", "bias corrected no"):
// the choice's words, then at most a ":" or "=", then "no" or "false"
// closing the phrase. It is turned down, not stated.
bool answered_no(const std::string& choice, std::span<const Token> tokens) {
    const std::vector<std::string> phrase = words_of_text(choice);
    const auto is_word = [&](std::size_t k, std::string_view w) {
        return k < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k].lower == w;
    };
    const auto is_mark = [&](std::size_t k, std::string_view m) {
        return k < tokens.size() && tokens[k].kind == TokenKind::Symbol && tokens[k].text == m;
    };
    for (std::size_t i = 0; i + phrase.size() <= tokens.size(); ++i) {
        std::size_t k = i;
        while (k < i + phrase.size() && is_word(k, phrase[k - i])) ++k;
        if (k != i + phrase.size()) continue;
        if (is_mark(k, ":") || is_mark(k, "=")) ++k;
        if (!is_word(k, "no") && !is_word(k, "false")) continue;
        ++k;
        if (k >= tokens.size() || tokens[k].kind == TokenKind::Symbol) return true;
    }
    return false;
}

// A choice of one letter ("e") written only in the other case ("Simpson's
// E 1/D"): a label, not the choice, unless a word of the input's names
// comes right before it ("base E").
bool letter_in_other_case(const InputSpec& input, const std::string& choice, const std::vector<std::string>& words,
                          std::span<const Token> tokens) {
    if (choice.size() != 1 || !std::isalpha(static_cast<unsigned char>(choice[0]))) return false;
    // "natural log", "nats": named by its other names.
    std::vector<std::string> normalized;
    for (const std::string& w : words) normalized.push_back(normalize_word(w));
    for (const std::vector<std::string>& alias : choice_aliases(input, choice))
        if (phrase_in(alias, normalized)) return false;
    const TextSet own = meaning_words(input.symbol, input.read_as());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word || tokens[i].lower != choice) continue;
        if (tokens[i].text == choice) return false;
        if (i > 0 && tokens[i - 1].kind == TokenKind::Word && own.contains(normalize_word(tokens[i - 1].lower)))
            return false;
    }
    return true;
}

// The choices written, less those turned down by one of the two ways above
// and letters written in the other case.
std::vector<const std::string*> stated_choices(const InputSpec& input, std::vector<const std::string*> found,
                                               const std::vector<std::string>& words, std::span<const Token> tokens) {
    std::erase_if(found, [&](const std::string* choice) {
        return negated_twice(input, *choice, words) || answered_no(*choice, tokens) ||
               letter_in_other_case(input, *choice, words, tokens);
    });
    return found;
}

}  // namespace

bool is_negation_word(std::string_view w) {
    static constexpr std::array<std::string_view, 9> negations = {"not", "no",      "never", "isnt", "arent",
                                                                  "nor", "neither", "non",   "wasnt"};
    return std::find(negations.begin(), negations.end(), w) != negations.end();
}

void read_choices(State& s) {
    if (std::none_of(s.procedure.inputs.begin(), s.procedure.inputs.end(),
                     [&](const InputSpec& in) { return in.type == "choice" && !s.assigned(in); }))
        return;
    const std::vector<std::string> words = question_words(kept_tokens(s.tokens));
    for (const InputSpec& input : s.procedure.inputs) {
        if (input.type != "choice" || s.assigned(input)) continue;
        const std::vector<bool> negated = negated_tokens(s.tokens, input);
        std::vector<const std::string*> found = written_choices(
            input, names_a_choice_by_negation(input) ? words : question_words(kept_tokens(s.tokens, &negated)));
        const std::size_t written = found.size();
        found = stated_choices(input, std::move(found), words, s.tokens);
        // A choice turned down leaves the input to be asked for.
        if (found.size() < written) continue;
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
