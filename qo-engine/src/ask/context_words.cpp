// Placing a question's numbers on inputs by the words around them.
#include "ask/context_words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "ask/clause_words.h"
#include "ask/molar_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

constexpr std::size_t max_words_before = 6;
constexpr std::size_t max_words_after = 3;

bool stops_walk(const Token& t) {
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
    if (t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;,").find(t.text[0]) != std::string_view::npos)
        return true;
    // A clause of its own starts at a conjunction: "15 gene copies when Ne is
    // 12000", "44 breeding females but only 6 breeding males".
    return t.lower == "and" || t.lower == "but" || t.lower == "when" || t.lower == "where" || t.lower == "while" ||
           t.lower == "whereas" || t.lower == "if" || t.lower == "whose";
}

// Nearer words weigh more; the word right after a number (often its noun,
// "30 individuals") weighs most.
float weight_before(std::size_t taken) { return taken < 2 ? 1.0f : 0.8f; }
float weight_after(std::size_t taken) { return taken == 0 ? noun_weight : 0.5f; }

void take_word(const Token& t, float weight, std::vector<ContextWord>& out) {
    // "MM 0.8" beside "MN 1": a genotype, no sodium concentration in mM.
    if (capitalised_molar(t.text)) return;
    for (std::string_view piece : split_at(t.lower, '-')) {
        std::string s;
        for (char c : piece)
            if (c != '\'') s += c;
        std::string w = normalize_word(s);
        if (!is_stop_word(w)) out.push_back({std::move(w), weight});
    }
}

}  // namespace

std::vector<std::string> words_of_text(std::string_view text) {
    std::string lower = unicode::to_lower(text);
    for (char& c : lower)
        if (c == '-' || c == '_') c = ' ';
    std::vector<std::string> words;
    for (std::string& w : question_words(tokenize(lower)))
        if (!w.empty()) words.push_back(std::move(w));
    return words;
}

std::vector<std::string> normalized_words_of_text(std::string_view text) {
    std::vector<std::string> words = words_of_text(text);
    for (std::string& w : words) w = normalize_word(w);
    return words;
}

std::vector<ContextWord> context_words(std::span<const Token> tokens, std::size_t index, std::size_t skip) {
    std::vector<ContextWord> out;
    std::size_t taken = 0;
    for (std::size_t i = std::min(index, tokens.size()); i-- > 0 && taken < max_words_before;) {
        // "[S] = 0.1, 0.2": the bracketed name is a word here.
        const std::optional<Token> name = bracketed_name(tokens[i]);
        const Token& t = name ? *name : tokens[i];
        if (stops_walk(t) || spaced_dash(tokens, i)) break;
        // "... inhibitor: substrate 5, 10": a colon ends the words of a
        // number that has its own; "Km: 2" keeps the name before it.
        if (taken > 0 && t.kind == TokenKind::Symbol && t.text == ":") break;
        if (t.kind != TokenKind::Word) continue;
        take_word(t, weight_before(taken), out);
        ++taken;
    }
    taken = 0;
    bool after_verb = false;  // "31 were clipped": what follows the verb is no noun
    static constexpr std::array<std::string_view, 6> irregular_past = {"found", "caught", "saw", "got", "had", "took"};
    const bool counted_by_a_verb =
        index > 0 && index <= tokens.size() && tokens[index - 1].kind == TokenKind::Word &&
        (tokens[index - 1].lower.ends_with("ed") ||
         std::find(irregular_past.begin(), irregular_past.end(), tokens[index - 1].lower) != irregular_past.end());
    // "existence 11 extension 1": after a number named by the word before
    // it, a word right before the next number names that one.
    const bool named_before = index > 0 && index <= tokens.size() && tokens[index - 1].kind == TokenKind::Word &&
                              !is_stop_word(tokens[index - 1].lower);
    for (std::size_t i = index + skip + 1; i < tokens.size() && taken < max_words_after; ++i) {
        const Token& t = tokens[i];
        if (stops_walk(t) || spaced_dash(tokens, i)) break;
        if (t.kind != TokenKind::Word) continue;
        if (named_before && taken == 0 && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number) break;
        // "recaptured 9 marked ones": after a verb in "-ed" that counts
        // them, a word in "-ed" before another word describes the things
        // counted; it is no noun ("100 marked individuals" keeps it).
        // So is one ending the clause ("found 20 marked:").
        const bool clause_ends = i + 1 >= tokens.size() || tokens[i + 1].kind == TokenKind::Symbol;
        const bool participle = taken == 0 && !after_verb && counted_by_a_verb && t.lower.ends_with("ed") &&
                                (clause_ends || (tokens[i + 1].kind == TokenKind::Word && !is_stop_word(tokens[i + 1].lower)));
        if (participle) {
            take_word(t, weight_after(1), out);
            continue;
        }
        take_word(t, weight_after(after_verb ? std::max<std::size_t>(taken, 1) : taken), out);
        // "5 g/L glucose in the feed", "240 deer mice were ear-tagged": an
        // article or an auxiliary does not use up the words.
        if (t.lower == "were" || t.lower == "was") {
            after_verb = true;
            continue;
        }
        if (t.lower != "the" && t.lower != "a" && t.lower != "an") ++taken;
    }
    return out;
}

float context_score(std::span<const ContextWord> context, const TextSet& vocabulary, const TextMap<float>& weights) {
    float sum = 0;
    TextSet seen;
    for (const ContextWord& c : context) {
        if (!seen.insert(c.word).second) continue;
        if (vocabulary.find(c.word) == vocabulary.end()) continue;
        float factor = 1.0f;
        if (const auto it = weights.find(c.word); it != weights.end())
            factor = std::isnan(it->second) ? 0.5f : std::max(it->second, 0.5f);
        sum += c.weight * factor;
    }
    return sum;
}

Assignment assign_greedy(const ScoreMatrix& scores, float ratio) {
    Assignment out;
    const std::size_t rows = scores.size();
    const std::size_t cols = rows == 0 ? 0 : scores[0].size();
    std::vector<bool> row_active(rows, true), row_doubt(rows, false);
    std::vector<bool> col_active(cols, true), col_doubt(cols, false);
    auto at = [&](std::size_t r, std::size_t c) { return c < scores[r].size() ? scores[r][c] : 0.0f; };
    if (rows != 0 && cols != 0) {
        for (std::size_t round = 0; round < rows + cols; ++round) {
            float best = 0;
            std::size_t br = 0, bc = 0;
            bool found = false;
            for (std::size_t r = 0; r < rows; ++r) {
                if (!row_active[r] || row_doubt[r]) continue;
                for (std::size_t c = 0; c < cols; ++c) {
                    if (!col_active[c] || col_doubt[c]) continue;
                    const float s = at(r, c);
                    if (s > 0 && (!found || s > best)) {
                        best = s, br = r, bc = c, found = true;
                    }
                }
            }
            if (!found) break;
            // Rivals are counted over every row and column, taken or not, so
            // a pair is only as sure as its margin over all alternatives.
            float row_other = 0, col_other = 0;
            for (std::size_t c = 0; c < cols; ++c)
                if (c != bc && !std::isnan(at(br, c))) row_other = std::max(row_other, at(br, c));
            for (std::size_t r = 0; r < rows; ++r)
                if (r != br && !std::isnan(at(r, bc))) col_other = std::max(col_other, at(r, bc));
            if (ratio * row_other > best) {
                row_doubt[br] = true;
            } else if (ratio * col_other > best) {
                col_doubt[bc] = true;
            } else {
                out.pairs.emplace_back(br, bc);
                row_active[br] = false;
                col_active[bc] = false;
            }
        }
    }
    for (std::size_t r = 0; r < rows; ++r)
        if (row_active[r]) out.free_rows.push_back(r);
    for (std::size_t c = 0; c < cols; ++c)
        if (col_active[c]) out.free_columns.push_back(c);
    return out;
}

}  // namespace qo
