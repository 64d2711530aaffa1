// The one-fewer phase: a list whose meaning holds one item fewer than
// another list's ("survival from each age class to the next (one fewer than
// F)"), written as the numbers the number phase left, the first right
// after the list's name: "fecundity 1 and 3, survival 0.25 from class 1 to
// class 2", "survival 0.6 from class 1 to 2 and 0.4 from class 2 to 3".
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "qo/core/number_format.h"

namespace qo::input_reader {

namespace {

constexpr std::string_view one_fewer = "one fewer than ";
constexpr std::size_t max_name_distance = 3;

// The length the list must have: one fewer than the list it names, read already.
std::optional<std::size_t> one_fewer_length(const State& s, const InputSpec& input) {
    const std::size_t at = input.meaning.find(one_fewer);
    if (at == std::string::npos) return std::nullopt;
    std::string other;
    for (std::size_t k = at + one_fewer.size(); k < input.meaning.size(); ++k) {
        const char c = input.meaning[k];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) break;
        other += c;
    }
    const auto it = s.values.find(other);
    if (it == s.values.end()) return std::nullopt;
    const auto* list = it->second.get_if<InputValue::Json>();
    if (!list || !list->value.is_array() || list->value.size() < 2) return std::nullopt;
    return list->value.size() - 1;
}

// Whether the list's first meaning word ("survival") or its symbol stands
// just before the number.
bool named_just_before(const State& s, const InputSpec& input, std::size_t number) {
    const std::vector<std::string> words = content_words(input.meaning);
    if (words.empty()) return false;
    for (std::size_t k = number, seen = 0; k-- > 0 && seen < max_name_distance; ++seen) {
        const Token& t = s.tokens[k];
        if (t.kind != TokenKind::Word) return false;
        if (t.text == input.symbol || normalize_word(t.lower) == words.front()) return true;
    }
    return false;
}

}  // namespace

void read_one_fewer_lists(State& s) {
    for (const InputSpec& input : s.procedure.inputs) {
        if (input.type != "vector" || s.assigned(input) || s.unread_numbers.empty()) continue;
        const std::optional<std::size_t> length = one_fewer_length(s, input);
        if (!length || s.unread_numbers.size() != *length || !named_just_before(s, input, s.unread_numbers.front()))
            continue;
        json::Value array = json::Value::array();
        for (std::size_t position : s.unread_numbers) {
            array.push_back(json::Value::number_text(json_double_text(s.tokens[position].value)));
            s.used[position] = true;
        }
        s.values.insert_or_assign(input.symbol, InputValue::Json{std::move(array)});
        s.unread -= s.unread_numbers.size();
        s.unread_numbers.clear();
    }
}

}  // namespace qo::input_reader
