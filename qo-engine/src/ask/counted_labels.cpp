// A whole number above 1 written with a genotype's label ("30 AA, 50 Aa and
// 20 aa", "AA=30") counts individuals of that genotype. An input labelled
// by the genotype that is no count (a fitness w_AA) keeps such a number only
// where the question says what it is ("fitness AA 2, Aa 3, aa 1"); else the
// form would open with 30 for a relative fitness.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

// The label an input's symbol ends in after "_" ("w_AA" -> "AA"), or empty.
std::string_view symbol_label(std::string_view symbol) {
    const std::size_t bar = symbol.rfind('_');
    return bar == std::string_view::npos ? std::string_view() : symbol.substr(bar + 1);
}

// "AA", "Aa", "aa": one letter twice, a genotype's label.
bool genotype_label(std::string_view w) { return w.size() == 2 && genes_in_pairs(w); }

double number_of(const InputValue& value) {
    if (const auto* i = value.get_if<InputValue::Integer>()) return static_cast<double>(i->value);
    if (const auto* f = value.get_if<InputValue::Float>()) return f->value;
    return std::nan("");
}

// The genotype label written with the number at k: right after it ("30
// AA") or right before it, with or without "=" or ":" ("AA 30", "AA=30").
const Token* label_of(std::span<const Token> t, std::size_t k) {
    const auto is_label = [&](std::size_t j) { return t[j].kind == TokenKind::Word && genotype_label(t[j].text); };
    const auto names_next = [&](std::size_t j) { return j + 1 < t.size() && (t[j + 1].text == "=" || t[j + 1].text == ":"); };
    if (k >= 2 && (t[k - 1].text == "=" || t[k - 1].text == ":") && is_label(k - 2)) return &t[k - 2];
    // "AA=30 Aa=50": the label after 30 names the next number.
    if (k + 1 < t.size() && is_label(k + 1) && !names_next(k + 1)) return &t[k + 1];
    if (k >= 1 && is_label(k - 1)) return &t[k - 1];
    return nullptr;
}

}  // namespace

// "AB 120, Ab 30, aB 25": where the question writes the labels of all but
// one of four or more inputs a label names (n_AB, n_Ab, n_aB, n_ab), the one
// whose label or symbol it does not write keeps no number ("1000 Genomes"
// is no n_ab).
void clear_unlabelled_siblings(State& s) {
    constexpr std::size_t min_siblings = 4;
    const auto written = [&](const InputSpec& input) {
        const std::string_view label = symbol_label(input.symbol);
        return std::any_of(s.tokens.begin(), s.tokens.end(),
                           [&](const Token& t) { return t.text == label || t.text == input.symbol; });
    };
    std::size_t labelled = 0, written_labels = 0;
    for (const InputSpec& input : s.procedure.inputs) {
        if (symbol_label(input.symbol).size() < 2) continue;
        ++labelled;
        written_labels += written(input);
    }
    if (labelled < min_siblings || written_labels + 1 != labelled) return;
    for (const InputSpec& input : s.procedure.inputs) {
        if (symbol_label(input.symbol).size() < 2 || written(input)) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        s.values.erase(it);
        ++s.unread;
    }
}

void set_aside_counted_labels(State& s) {
    clear_unlabelled_siblings(s);
    const std::span<const Token> t = s.tokens;
    const std::vector<std::string> words = question_words(t);
    // "fitness AA 2, Aa 3, aa 1": the input's own words name what they are.
    const auto said = [&](const InputSpec& input, const Token& label) {
        for (const std::string& w : content_words(input.read_as()))
            if (w != label.lower && std::find(words.begin(), words.end(), w) != words.end()) return true;
        return false;
    };
    for (std::size_t k = 0; k < t.size(); ++k) {
        const double v = t[k].value;
        if (t[k].kind != TokenKind::Number || !(v > 1) || v != std::floor(v)) continue;
        const Token* label = label_of(t, k);
        if (!label) continue;
        for (const InputSpec& input : s.procedure.inputs) {
            if (input.reading.count || symbol_label(input.symbol) != label->text || said(input, *label)) continue;
            const auto it = s.values.find(input.symbol);
            if (it == s.values.end() || number_of(it->second) != v) continue;
            s.values.erase(it);
            s.add_doubt({DoubtKind::CountForValue,
                         "a whole " + t[k].text + " for " + label->text + " counts individuals, but " + input.symbol +
                             " is no count",
                         label->text, input.symbol});
        }
    }
}

}  // namespace qo::input_reader
