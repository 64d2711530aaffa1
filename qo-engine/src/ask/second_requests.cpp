// A second request in the question, named by another reading's capability.
#include "ask/second_requests.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ask/clause_words.h"
#include "ask/reader_words.h"
#include "ask/reading_doubt.h"
#include "ask/question_words.h"

namespace qo {

namespace {

bool in_capitals(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Whether a mark opening a second request is written: ";", a "?" before
// more words, "also", "additionally", "as well" or ", and" before a
// question word.
bool opens_second_request(std::span<const Token> tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // A tree's closing ";" ("((A,B),C);") ends a value.
        if (t.kind == TokenKind::Symbol && t.text == ";" && (i == 0 || tokens[i - 1].kind != TokenKind::Group))
            return true;
        if (t.kind == TokenKind::Symbol && t.text == "?" &&
            std::any_of(tokens.begin() + i + 1, tokens.end(), [](const Token& n) { return n.kind == TokenKind::Word; }))
            return true;
        if (is_word(t, "also") || is_word(t, "additionally")) return true;
        // "..., and what is its isoelectric point?"
        if (i > 0 && tokens[i - 1].text == "," && is_word(t, "and") && i + 1 < tokens.size() &&
            tokens[i + 1].kind == TokenKind::Word && is_question_verb(tokens[i + 1].lower))
            return true;
        if (is_word(t, "as") && i + 1 < tokens.size() && is_word(tokens[i + 1], "well")) return true;
    }
    return false;
}

// The rare words of the names of the readings' capabilities.
TextSet readings_name_words(const AskIndex& index, std::span<const CandidateReading> readings) {
    TextSet out;
    for (const CandidateReading& r : readings) {
        const std::optional<std::size_t> at = capability_position(index, r.key);
        if (!at) continue;
        for (const std::string& w : index.name_words[*at].words)
            if (is_rare_word(index, w) && is_content_word(w) && !is_number_word(w)) out.insert(w);
    }
    return out;
}

// Whether the written word is the name word or another form of it
// ("translate" of "translation"): the shorter one is seven letters or more
// and only its last two differ.
bool writes_name_word(std::string_view written, std::string_view name) {
    if (written == name) return true;
    const std::size_t shorter = std::min(written.size(), name.size());
    if (shorter < 7) return false;
    const auto [a, b] = std::mismatch(written.begin(), written.begin() + shorter, name.begin());
    return static_cast<std::size_t>(a - written.begin()) + 2 >= shorter;
}

// The first written word of those names that the capability never uses.
std::optional<std::string> other_name_word(const AskIndex& index, std::size_t position,
                                           std::span<const Token> tokens, const std::vector<bool>& skip,
                                           const TextSet& names) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Words in capitals (sequences, genotypes, "GC") are values or
        // names the foreign-word check reads.
        if (skip[i] || tokens[i].kind != TokenKind::Word || in_capitals(tokens[i].text)) continue;
        for (std::string_view piece : split_at(tokens[i].lower, '-')) {
            const std::string w = normalize_word(without_apostrophes(piece));
            if (capability_has_word(index, position, w)) continue;
            for (const std::string& n : names)
                if (writes_name_word(w, n) && !capability_has_word(index, position, n)) return w;
        }
    }
    return std::nullopt;
}

}  // namespace

void note_second_requests(const AskIndex& index, std::span<const Token> tokens,
                          std::vector<CandidateReading>& readings) {
    if (!opens_second_request(tokens)) return;
    const TextSet names = readings_name_words(index, readings);
    const std::vector<bool> skip = passed_over_tokens(tokens, std::vector<bool>(tokens.size(), false));
    for (CandidateReading& r : readings) {
        if (!r.complete()) continue;
        const std::optional<std::size_t> at = capability_position(index, r.key);
        if (!at) continue;
        if (const std::optional<std::string> w = other_name_word(index, *at, tokens, skip, names))
            r.doubts.push_back({DoubtKind::OtherCapabilityName,
                                "the question writes '" + *w + "', a word of another capability's name", *w, {}});
    }
}

}  // namespace qo
