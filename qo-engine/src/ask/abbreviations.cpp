// Words cut short with a full stop read as the one name word they begin.
#include "ask/abbreviations.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ask/question_words.h"
#include "ask/shorthands.h"

namespace qo {

namespace {

constexpr std::size_t min_cut_letters = 4;

bool small_letters(std::string_view w) {
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The one name word that `cut` begins, if it begins exactly one.
std::optional<std::string> name_word_begun(const AskIndex& index, std::string_view cut) {
    if (cut.size() < min_cut_letters || !small_letters(cut) || is_stop_word(cut)) return std::nullopt;
    if (index.rarity.contains(normalize_word(cut))) return std::nullopt;
    std::optional<std::string> found;
    for (const std::string& name : index.any_name_words) {
        if (name.size() <= cut.size() || !name.starts_with(cut)) continue;
        if (found) return std::nullopt;
        found = name;
    }
    return found;
}

}  // namespace

std::vector<Token> expand_abbreviations(const AskIndex& index, std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::optional<std::string> word;
        if (abbreviated_at(tokens, i) && tokens[i].lower == tokens[i].text) word = name_word_begun(index, tokens[i].lower);
        out.push_back(std::move(tokens[i]));
        if (!word) continue;
        out.back().lower = std::move(*word);
        ++i;  // the full stop
    }
    return out;
}

}  // namespace qo
