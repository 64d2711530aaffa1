// The shared-value phase: one number stated for several inputs at once,
// "250 nM of each strand", "250 nM each strand", "both strands at 200 nM", fills every number
// input whose meaning names what "each" or "both" counts.
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/molar_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"

namespace qo::input_reader {

namespace {

bool is_word(std::span<const Token> t, std::size_t i, std::string_view lower) {
    return i < t.size() && t[i].kind == TokenKind::Word && t[i].lower == lower;
}

// "N [unit] of each W", "N [unit] for each W", "N [unit] each W" or "N
// [unit] for both W": W, normalised.
std::optional<std::string> each_after(std::span<const Token> t, std::size_t i) {
    std::size_t k = i + 1;
    if (const std::optional<MolarUnit> unit = read_molar_after(t, i)) k += unit->count;
    if (is_word(t, k, "of") || is_word(t, k, "for")) ++k;
    if (!is_word(t, k, "each") && !is_word(t, k, "both")) return std::nullopt;  // "250 nM for both strands"
    if (k + 1 >= t.size() || t[k + 1].kind != TokenKind::Word) return std::nullopt;
    return normalize_word(t[k + 1].lower);
}

// "both W at N", "both W of N", "both W = N", "both W N": W, normalised.
std::optional<std::string> both_before(std::span<const Token> t, std::size_t i) {
    if (i >= 2 && is_word(t, i - 2, "both") && t[i - 1].kind == TokenKind::Word) return normalize_word(t[i - 1].lower);
    if (i < 3 || !is_word(t, i - 3, "both") || t[i - 2].kind != TokenKind::Word) return std::nullopt;
    const std::string& link = t[i - 1].lower;
    if (link != "at" && link != "of" && link != "=") return std::nullopt;
    return normalize_word(t[i - 2].lower);
}

}  // namespace

void read_shared_values(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Number || s.used[i] || std::isnan(t[i].value)) continue;
        std::optional<std::string> what = each_after(t, i);
        if (!what) what = both_before(t, i);
        if (!what) continue;
        std::vector<const InputSpec*> inputs;
        for (const InputSpec& input : s.procedure.inputs)
            if (input.type == "number" && !s.assigned(input) && meaning_words(input.symbol, input.read_as()).contains(*what))
                inputs.push_back(&input);
        if (inputs.size() < 2) continue;
        for (const InputSpec* input : inputs) {
            s.values.insert_or_assign(input->symbol, InputValue::Float{t[i].value});
            s.pairs.emplace_back(i, static_cast<std::size_t>(input - s.procedure.inputs.data()));
        }
        s.used[i] = true;
    }
}

}  // namespace qo::input_reader
