// The time units a question writes, and units of time or rate alone.
#include "ask/time_units.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "ask/input_reader_state.h"

namespace qo {

namespace {

// The words of a time unit and the one name each stands for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> time_words = {{
    {"s", "s"},      {"sec", "s"},     {"secs", "s"},       {"second", "s"},    {"seconds", "s"},
    {"min", "min"},  {"mins", "min"},  {"minute", "min"},   {"minutes", "min"}, {"h", "h"},
    {"hr", "h"},     {"hrs", "h"},     {"hour", "h"},       {"hours", "h"},     {"d", "day"},
    {"day", "day"},  {"days", "day"},  {"week", "week"},    {"weeks", "week"},  {"year", "year"},
    {"years", "year"}, {"yr", "year"},
}};

std::optional<std::string_view> time_name(const Token& t) {
    if (t.kind != TokenKind::Word) return std::nullopt;
    // "S" and "D" are symbols; the one-letter units are written in lower case.
    const std::string& text = t.text.size() == 1 ? t.text : t.lower;
    for (const auto& [word, name] : time_words)
        if (text == word) return name;
    return std::nullopt;
}

// "s 0.05", "h = 0.5", "h: 0.5": a symbol with its own value, not a unit
// ("after 1 h: S0 = 2 mM" writes hours).
bool names_a_value(std::span<const Token> tokens, std::size_t i) {
    if (i + 1 >= tokens.size()) return false;
    const Token& next = tokens[i + 1];
    if (next.text == ":") return i + 2 < tokens.size() && tokens[i + 2].kind == TokenKind::Number;
    return next.kind == TokenKind::Number || next.text == "=";
}

// Whether token i stands where a unit does: after a number, after "per",
// or after a "/" that follows a number or a number's unit ("1.2/h",
// "2.5 mM/min"), but not in a ratio of names ("v/S").
bool in_unit_place(std::span<const Token> tokens, std::size_t i) {
    if (i == 0) return false;
    const Token& before = tokens[i - 1];
    if (before.kind == TokenKind::Number) return !names_a_value(tokens, i);
    if (before.lower == "per") return true;
    if (before.text != "/" || i < 2) return false;
    const Token& first = tokens[i - 2];
    if (first.kind == TokenKind::Number) return true;
    return first.kind == TokenKind::Word && !before.space_before && i >= 3 && tokens[i - 3].kind == TokenKind::Number;
}

}  // namespace

std::vector<std::string> written_time_units(std::span<const Token> tokens) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!in_unit_place(tokens, i)) continue;
        const std::optional<std::string_view> name = time_name(tokens[i]);
        if (!name) continue;
        if (std::find(names.begin(), names.end(), *name) == names.end()) names.emplace_back(*name);
    }
    return names;
}

bool is_time_word(const Token& token) { return time_name(token).has_value(); }

std::optional<std::string_view> time_unit_symbol(const Token& token) {
    const std::optional<std::string_view> name = time_name(token);
    if (!name || *name == "week") return std::nullopt;  // no unit of the table
    return *name == "year" ? std::string_view("yr") : *name;
}

bool is_duration(const Unit& unit) {
    return is_time_or_rate(unit) && unit.exponents[static_cast<std::size_t>(BaseQuantity::s)] == DimExponent{1, 1};
}

bool is_time_or_rate(const Unit& unit) {
    for (std::size_t q = 0; q < base_quantity_count; ++q) {
        const DimExponent& e = unit.exponents[q];
        const bool time = q == static_cast<std::size_t>(BaseQuantity::s);
        if (!time && e != DimExponent{}) return false;
        if (time && !(e.den == 1 && (e.num == 1 || e.num == -1))) return false;
    }
    return true;
}

}  // namespace qo

namespace qo::input_reader {

namespace {

// Whether the number at k is written with a time or a rate unit: a time
// word in a unit's place within the next three tokens, no number between
// ("2.4 per day", "0.6 h^-1", "0.1 mM/min").
bool written_with_time(std::span<const Token> t, std::size_t k) {
    for (std::size_t j = k + 1; j < t.size() && j <= k + 3; ++j) {
        if (t[j].kind == TokenKind::Number) return false;
        if (in_unit_place(t, j) && time_name(t[j])) return true;
    }
    return false;
}

}  // namespace

void check_time_units(State& s) {
    const std::vector<std::string> names = written_time_units(s.tokens);
    if (names.size() < 2) return;
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    s.add_doubt(DoubtKind::MixedUnits, "the times are written in different units (" + list + ")");
    // "mu_max 0.6 h^-1, D 2.4 per day": no value in one unit is kept beside
    // one in another.
    for (const auto& [token, input] : s.pairs)
        if (written_with_time(s.tokens, token)) s.values.erase(s.procedure.inputs[input].symbol);
}

}  // namespace qo::input_reader
