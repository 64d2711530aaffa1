// The genotype-count phase for other allele letters: "176 MM, 244 MN and 80
// NN" for the counts n_AA, n_Aa and n_aa. The two homozygotes and the
// heterozygote are told apart by their letters; which homozygote is "AA" is
// the one written first, as the counts' tests are the same either way.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

struct Labelled {
    std::string label;   // "MN"
    std::size_t label_at = 0;
    std::size_t number_at = 0;
};

bool two_capitals(const Token& t) {
    return t.kind == TokenKind::Word && t.text.size() == 2 && t.text[0] >= 'A' && t.text[0] <= 'Z' &&
           t.text[1] >= 'A' && t.text[1] <= 'Z';
}

// The number written right before or right after a label.
std::optional<std::size_t> number_beside(const State& s, std::size_t label) {
    if (label > 0 && s.free_number(label - 1)) return label - 1;
    if (s.free_number(label + 1)) return label + 1;
    return std::nullopt;
}

std::vector<Labelled> labelled_numbers(const State& s) {
    std::vector<Labelled> out;
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        if (s.used[i] || !two_capitals(s.tokens[i])) continue;
        if (const std::optional<std::size_t> n = number_beside(s, i)) out.push_back({s.tokens[i].text, i, *n});
    }
    return out;
}

}  // namespace

void read_genotype_labels(State& s) {
    const std::array<const InputSpec*, 3> inputs = {s.procedure.find_input("n_AA"), s.procedure.find_input("n_Aa"),
                                                   s.procedure.find_input("n_aa")};
    for (const InputSpec* input : inputs)
        if (!input || s.assigned(*input)) return;
    const std::vector<Labelled> found = labelled_numbers(s);
    if (found.size() != 3) return;
    // PP, PQ (or QP) and QQ, each once.
    std::array<const Labelled*, 3> slot = {nullptr, nullptr, nullptr};  // first homozygote, heterozygote, second
    for (const Labelled& l : found) {
        const bool homozygote = l.label[0] == l.label[1];
        const Labelled*& place = homozygote ? (slot[0] ? slot[2] : slot[0]) : slot[1];
        if (place) return;
        place = &l;
    }
    if (!slot[0] || !slot[1] || !slot[2]) return;
    const char p = slot[0]->label[0], q = slot[2]->label[0];
    const std::string& het = slot[1]->label;
    if (p == q || !((het[0] == p && het[1] == q) || (het[0] == q && het[1] == p))) return;
    for (std::size_t k = 0; k < 3; ++k) {
        const Labelled& l = *slot[k];
        s.values.insert_or_assign(inputs[k]->symbol, InputValue::Float{s.tokens[l.number_at].value});
        s.pairs.emplace_back(l.number_at, static_cast<std::size_t>(inputs[k] - s.procedure.inputs.data()));
        s.used[l.number_at] = true;
        s.used[l.label_at] = true;
    }
}

}  // namespace qo::input_reader
