// The filled-list phase: one number written for a list that holds a value
// per item ("lower bounds all 0", "every flux has lower bound 0", "lb = 0"),
// the same value for every item, as many as the question's other per-item
// lists hold. A list one item shorter than another is never filled so.
#include <optional>
#include <string>
#include <vector>

#include "ask/form_match.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "qo/core/number_format.h"

namespace qo::input_reader {

namespace {

constexpr std::size_t max_name_tokens = 6;

bool per_item(const InputSpec& input) {
    return input.type == "vector" && input.reading.per_item;
}

// A per-item list of the same length as the others: not one declared one
// item shorter ("S 0.5" beside "F 0, 2" is the one survival, never [0.5, 0.5]).
bool filled_alike(const InputSpec& input) {
    return per_item(input) && input.reading.one_fewer_than.empty();
}

// The one length every per-item list the question writes has: the runs and
// groups found and the per-item inputs read already.
std::optional<std::size_t> common_length(const State& s) {
    std::optional<std::size_t> length;
    const auto take = [&](const json::Value& list) {
        if (list_depth(list) != 1) return true;
        if (length && *length != list.size()) return false;
        length = list.size();
        return true;
    };
    for (const ListValue& list : s.lists)
        if (!take(list.value)) return std::nullopt;
    for (const InputSpec& input : s.procedure.inputs) {
        if (!per_item(input)) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const auto* json = it->second.get_if<InputValue::Json>();
        if (json && !take(json->value)) return std::nullopt;
    }
    if (length && *length < 2) return std::nullopt;
    return length;
}

// The first two content words of its names ("lower", "bound").
std::vector<std::string> name_words(const InputSpec& input) {
    std::vector<std::string> words = content_words(input.read_as());
    if (words.size() > 2) words.resize(2);
    return words;
}

// Whether the tokens right before the number name the input: its symbol, or
// its name words ("lower bounds all 0").
bool named_before(const State& s, const InputSpec& input, std::size_t number) {
    const std::vector<std::string> wanted = name_words(input);
    std::size_t found = 0;
    for (std::size_t k = number, seen = 0; k-- > 0 && seen < max_name_tokens; ++seen) {
        const Token& t = s.tokens[k];
        if (t.kind == TokenKind::Number || t.text == "," || t.text == ";" || t.text == "." || s.used[k]) return false;
        if (t.kind != TokenKind::Word) continue;
        if (t.text == input.symbol) return true;
        const std::string w = normalize_word(t.lower);
        for (const std::string& name : wanted) found += w == name;
        if (found == wanted.size() && !wanted.empty()) return true;
    }
    return false;
}

// A free number that no run holds: not followed by ", 3", "and 3" or
// another number ("ub 10 8 100 3"), nor by the list written out ("all 0
// ([0, 0, 0])"), nor by the noun it counts ("counts over 5 quadrats: 1, 1, 2").
bool lone_number(const State& s, std::size_t k) {
    if (!s.free_number(k) || operator_after(s.tokens, k)) return false;  // "C = 1 - F1/N" fills nothing
    const std::size_t next = k + 1;
    if (next < s.tokens.size() && s.tokens[next].kind == TokenKind::Number) return false;
    if (next < s.tokens.size() && (s.tokens[next].kind == TokenKind::Group || s.tokens[next].text == "(")) return false;
    if (next < s.tokens.size() && s.tokens[next].kind == TokenKind::Word && is_content_word(s.tokens[next].lower))
        return false;
    return !(next + 1 < s.tokens.size() && (s.tokens[next].text == "," || s.tokens[next].lower == "and") &&
             s.tokens[next + 1].kind == TokenKind::Number);
}

}  // namespace

void read_filled_lists(State& s) {
    std::optional<std::size_t> length;
    bool measured = false;
    for (const InputSpec& input : s.procedure.inputs) {
        if (!filled_alike(input) || s.assigned(input)) continue;
        for (std::size_t k = 0; k < s.tokens.size(); ++k) {
            if (!lone_number(s, k) || !named_before(s, input, k)) continue;
            if (!measured) length = common_length(s), measured = true;
            if (!length) return;
            json::Value array = json::Value::array();
            const double value = s.tokens[k].value;
            for (std::size_t i = 0; i < *length; ++i) array.push_back(json::Value::number_text(json_double_text(value)));
            s.values.insert_or_assign(input.symbol, InputValue::Json{std::move(array)});
            s.used[k] = true;
            break;
        }
    }
}

}  // namespace qo::input_reader
