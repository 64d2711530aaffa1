// The class-counts phase: "starting with 200 juveniles, 80 subadults and 30
// adults". Numbers each followed by a one-word label of its own, as many as
// the classes a list already read has, are the values of the one list input
// left unread that holds a number of each class.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/tokenizer.h"
#include "qo/core/number_format.h"

namespace qo::input_reader {

namespace {

bool per_class(const InputSpec& input) {
    return input.type == "vector" && input.reading.per_item;
}

// The number of classes: the most items a per-class list read so far has
// (survival between classes has one fewer than fecundity of each class).
std::optional<std::size_t> class_count(const State& s) {
    std::optional<std::size_t> count;
    for (const InputSpec& input : s.procedure.inputs) {
        if (!per_class(input) || !s.assigned(input)) continue;
        const auto* json = s.values.at(input.symbol).get_if<InputValue::Json>();
        if (!json || !json->value.is_array()) continue;
        count = std::max(count.value_or(0), json->value.size());
    }
    return count;
}

// The label word after the number at i ("juveniles"), or none.
std::optional<std::string> label_after(const State& s, std::size_t i) {
    if (i + 1 >= s.tokens.size()) return std::nullopt;
    const Token& t = s.tokens[i + 1];
    if (t.kind != TokenKind::Word || is_stop_word(t.lower) || s.procedure.find_input(t.text)) return std::nullopt;
    const bool ends = i + 2 >= s.tokens.size() || s.tokens[i + 2].kind != TokenKind::Word || s.tokens[i + 2].lower == "and";
    if (!ends) return std::nullopt;
    return normalize_word(t.lower);
}

// "200 juveniles, 80 subadults and 30 adults" from the number at i: the
// numbers, each labelled by a word no other in the run has.
std::vector<std::size_t> labelled_classes(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    std::vector<std::size_t> run;
    std::vector<std::string> labels;
    for (std::size_t k = i; k < t.size();) {
        if (t[k].kind != TokenKind::Number || s.used[k] || std::isnan(t[k].value)) break;
        const std::optional<std::string> label = label_after(s, k);
        if (!label || std::find(labels.begin(), labels.end(), *label) != labels.end()) break;
        run.push_back(k);
        labels.push_back(*label);
        std::size_t next = k + 2;
        const bool comma = next < t.size() && t[next].text == ",";
        if (comma) ++next;
        const bool last = next < t.size() && t[next].lower == "and";
        if (last) ++next;
        if (!comma && !last) break;
        if (last) {
            if (next < t.size() && t[next].kind == TokenKind::Number && !s.used[next] && label_after(s, next) &&
                std::find(labels.begin(), labels.end(), *label_after(s, next)) == labels.end())
                run.push_back(next);
            break;
        }
        k = next;
    }
    return run;
}

}  // namespace

void read_class_counts(State& s) {
    const InputSpec* left = nullptr;
    for (const InputSpec& input : s.procedure.inputs) {
        if (!per_class(input) || s.assigned(input)) continue;
        if (left) return;  // two lists left: which is which is not said
        left = &input;
    }
    // Counts fill a list of numbers of individuals, never rates or survivals.
    if (!left || !left->reading.count) return;
    const std::optional<std::size_t> count = left ? class_count(s) : std::nullopt;
    if (!count || *count < 2) return;
    std::optional<std::vector<std::size_t>> found;
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        if (s.tokens[i].kind != TokenKind::Number || s.used[i]) continue;
        std::vector<std::size_t> run = labelled_classes(s, i);
        if (run.size() != *count) continue;
        if (found) return;  // two such runs
        found = std::move(run);
        i = found->back();
    }
    if (!found) return;
    json::Value array = json::Value::array();
    for (std::size_t k : *found) {
        array.push_back(json::Value::number_text(json_double_text(s.tokens[k].value)));
        s.used[k] = true;
    }
    s.values.insert_or_assign(left->symbol, InputValue::Json{std::move(array)});
}

}  // namespace qo::input_reader
