// The one-fewer phase: a list declared to hold one item fewer than another
// list ("survival from each age class to the next", one fewer than F),
// written as the last numbers the number phase left, the first right
// after the list's name: "fecundity 1 and 3, survival 0.25 from class 1 to
// class 2", "survival 0.6 from class 1 to 2 and 0.4 from class 2 to 3".
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "qo/core/number_format.h"

namespace qo::input_reader {

namespace {

constexpr std::size_t max_name_distance = 3;

// Whether the first word of the list's names ("survival") or its symbol stands
// just before the number, through "=" or ":" ("S = 0.5").
bool named_just_before(const State& s, const InputSpec& input, std::size_t number) {
    const std::vector<std::string> words = content_words(input.read_as());
    if (words.empty()) return false;
    for (std::size_t k = number, seen = 0; k-- > 0 && seen < max_name_distance; ++seen) {
        const Token& t = s.tokens[k];
        if (k + 1 == number && (t.text == "=" || t.text == ":")) continue;
        if (t.kind != TokenKind::Word) return false;
        if (t.text == input.symbol || normalize_word(t.lower) == words.front()) return true;
    }
    return false;
}

}  // namespace

std::optional<std::size_t> one_fewer_length(const State& s, const InputSpec& input) {
    const std::string& other = input.reading.one_fewer_than;
    if (other.empty()) return std::nullopt;
    const auto it = s.values.find(other);
    if (it == s.values.end()) return std::nullopt;
    const auto* list = it->second.get_if<InputValue::Json>();
    if (!list || !list->value.is_array() || list->value.size() < 2) return std::nullopt;
    return list->value.size() - 1;
}

void read_one_fewer_lists(State& s) {
    for (const InputSpec& input : s.procedure.inputs) {
        if (input.type != "vector" || s.assigned(input) || s.unread_numbers.empty()) continue;
        const std::optional<std::size_t> length = one_fewer_length(s, input);
        if (!length) continue;
        // The numbers from the first one named by the list on ("3 age classes:
        // ... survival 0.3 ..., 0.5 ...": the count before is no item).
        const auto first = std::find_if(s.unread_numbers.begin(), s.unread_numbers.end(),
                                        [&](std::size_t position) { return named_just_before(s, input, position); });
        if (first == s.unread_numbers.end() || static_cast<std::size_t>(s.unread_numbers.end() - first) != *length)
            continue;
        json::Value array = json::Value::array();
        for (auto it = first; it != s.unread_numbers.end(); ++it) {
            // "survival 50%": a share, the fraction 0.5.
            const bool percent = *it + 1 < s.tokens.size() && s.tokens[*it + 1].text == "%";
            const double value = percent ? s.tokens[*it].value / 100 : s.tokens[*it].value;
            array.push_back(json::Value::number_text(json_double_text(value)));
            s.used[*it] = true;
            if (percent) s.used[*it + 1] = true;
        }
        s.values.insert_or_assign(input.symbol, InputValue::Json{std::move(array)});
        s.unread -= *length;
        s.unread_numbers.erase(first, s.unread_numbers.end());
    }
}

}  // namespace qo::input_reader
