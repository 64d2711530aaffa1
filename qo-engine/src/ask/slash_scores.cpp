// The slash phase: scores written with "/" between them. "+1/-1" is a
// match and a mismatch score, and "2 / -3 / -2 for match / mismatch / gap"
// or "match/mismatch/gap = 1/-1/-2" gives each named input its number in
// order.
#include <optional>
#include <utility>
#include <vector>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

bool slash(const Token& t) { return t.kind == TokenKind::Symbol && t.text == "/"; }

void give(State& s, const InputSpec& input, std::size_t number, double sign = 1.0) {
    s.values.insert_or_assign(input.symbol, InputValue::Float{sign * s.tokens[number].value});
    s.pairs.emplace_back(number, static_cast<std::size_t>(&input - s.procedure.inputs.data()));
}

// "+1/-1", written tight: a gain then a loss. After a slash the tokenizer
// leaves the minus a sign of its own ("/", "-", "1").
void read_match_pair(State& s) {
    const InputSpec* match = s.procedure.find_input("match");
    const InputSpec* mismatch = s.procedure.find_input("mismatch");
    if (!match || !mismatch || s.assigned(*match) || s.assigned(*mismatch)) return;
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        if (!s.free_number(i) || !slash(t[i + 1]) || t[i + 1].space_before || t[i].value <= 0) continue;
        const bool minus = t[i + 2].text == "-" && !t[i + 2].space_before;
        const std::size_t loss = minus ? i + 3 : i + 2;
        if (!s.free_number(loss) || t[loss].space_before) continue;
        const double sign = minus ? -1.0 : 1.0;
        if (sign * t[loss].value >= 0) continue;
        // A third score after another slash is a tuple, read below.
        if (loss + 1 < t.size() && slash(t[loss + 1])) continue;
        give(s, *match, i);
        give(s, *mismatch, loss, sign);
        for (std::size_t k = i; k <= loss; ++k) s.used[k] = true;
        return;
    }
}

// The tokens of n items separated by "/" from `from`, each one token of the
// kind asked; none when the run is shorter.
std::optional<std::vector<std::size_t>> slashed(const State& s, std::size_t from, TokenKind kind) {
    std::vector<std::size_t> items;
    for (std::size_t k = from; k < s.tokens.size(); k += 2) {
        if (s.tokens[k].kind != kind || s.used[k]) return std::nullopt;
        items.push_back(k);
        if (k + 1 >= s.tokens.size() || !slash(s.tokens[k + 1])) break;
    }
    if (items.size() < 2) return std::nullopt;
    return items;
}

// "2 / -3 / -2 for match / mismatch / gap", "(match/mismatch/gap)".
void read_slashed_tuple(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!s.free_number(i) || i + 1 >= t.size() || !slash(t[i + 1]) || (i > 0 && slash(t[i - 1]))) continue;
        const std::optional<std::vector<std::size_t>> numbers = slashed(s, i, TokenKind::Number);
        if (!numbers) continue;
        std::size_t at = numbers->back() + 1;
        if (at < t.size() && (t[at].lower == "for" || t[at].text == "(")) ++at;
        const std::optional<std::vector<std::size_t>> names = slashed(s, at, TokenKind::Word);
        if (!names || names->size() != numbers->size()) continue;
        std::vector<const InputSpec*> inputs;
        for (std::size_t k : *names) {
            const InputSpec* input = input_named(s.procedure, t[k]);
            if (!input || !is_number_type(input->type) || s.assigned(*input)) return;
            inputs.push_back(input);
        }
        for (std::size_t k = 0; k < inputs.size(); ++k) give(s, *inputs[k], (*numbers)[k]);
        for (std::size_t k = i; k <= names->back(); ++k) s.used[k] = true;
        return;
    }
}

// The numbers of a run written tight with "/" from `from` ("1/-1/-2"),
// each with the sign a "-" right after a slash gives it; none when the run
// is shorter than two.
std::vector<std::pair<std::size_t, double>> signed_slashed(const State& s, std::size_t from) {
    std::vector<std::pair<std::size_t, double>> items;
    const std::span<const Token> t = s.tokens;
    for (std::size_t k = from; k < t.size();) {
        const bool minus = !items.empty() && t[k].text == "-" && k + 1 < t.size() && !t[k + 1].space_before;
        if (minus) ++k;
        if (!s.free_number(k)) return {};
        items.emplace_back(k, minus ? -1.0 : 1.0);
        if (k + 2 >= t.size() || !slash(t[k + 1]) || t[k + 1].space_before || t[k + 2].space_before) break;
        k += 2;
    }
    if (items.size() < 2) return {};
    return items;
}

// "match/mismatch/gap = 1/-1/-2", "AA/Aa/aa: 10/2/8": names joined by "/"
// give each its number in order. Where a name is not one of this
// capability's inputs, or the counts differ, the numbers are no input's.
void read_named_tuple(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Word || s.used[i] || (i > 0 && slash(t[i - 1]))) continue;
        const std::optional<std::vector<std::size_t>> names = slashed(s, i, TokenKind::Word);
        if (!names) continue;
        const std::size_t at = names->back() + 1;
        if (at + 1 >= t.size() || (t[at].text != "=" && t[at].text != ":")) continue;
        const std::vector<std::pair<std::size_t, double>> numbers = signed_slashed(s, at + 1);
        if (numbers.empty()) continue;
        std::vector<const InputSpec*> inputs;
        for (std::size_t k : *names) {
            const InputSpec* input = input_named(s.procedure, t[k]);
            if (input && is_number_type(input->type) && !s.assigned(*input)) inputs.push_back(input);
        }
        if (inputs.size() == names->size() && inputs.size() == numbers.size()) {
            for (std::size_t k = 0; k < inputs.size(); ++k) give(s, *inputs[k], numbers[k].first, numbers[k].second);
        } else {
            s.unread += numbers.size();
        }
        for (std::size_t k = i; k <= numbers.back().first; ++k) s.used[k] = true;
        i = numbers.back().first;
    }
}

}  // namespace

// Whether the name at i ends names joined by "/" ("match/mismatch/gap =
// 1/-1/-2"): the slash phase reads them, never the pair reader.
bool ends_slashed_names(std::span<const Token> t, std::size_t i) {
    return i >= 2 && slash(t[i - 1]) && !t[i - 1].space_before && t[i - 2].kind == TokenKind::Word;
}

void read_slash_scores(State& s) {
    read_named_tuple(s);
    read_slashed_tuple(s);
    read_match_pair(s);
}

}  // namespace qo::input_reader
