// Reading the unit written after a number in a question, whether it fits a
// kind, and the note on a number without a value.
#include "ask/question_units.h"

#include <string_view>

#include "ask/decimal_commas.h"
#include "ask/time_units.h"

namespace qo {

namespace {

// The symbols a unit may hold; "°" is two bytes.
constexpr std::string_view unit_symbols = "/^*()°%-";

bool is_unit_symbol(std::string_view text) {
    return !text.empty() && unit_symbols.find(text) != std::string_view::npos;
}

bool opens_unit(std::string_view text) { return text == "%" || text == "°"; }

// A text that ends in an operator or "(" cannot be a whole unit yet.
bool incomplete(std::string_view text) {
    const char last = text.back();
    return last == '(' || last == '*' || last == '-' || last == '/' || last == '^';
}

// Whether the token at offset i may continue the unit.
bool takes(const Token& token, std::size_t i) {
    if (i >= 2 && token.space_before) return false;
    switch (token.kind) {
        case TokenKind::Group: return false;
        case TokenKind::Symbol: return is_unit_symbol(token.text) && (i > 1 || opens_unit(token.text));
        case TokenKind::Number: return i > 1 || opens_unit(token.text);
        case TokenKind::Word: return true;
    }
    return false;
}

}  // namespace

std::optional<UnitMatch> read_unit_after(std::span<const Token> tokens, std::size_t start) {
    std::optional<UnitMatch> best;
    if (start >= tokens.size()) return best;
    std::string text;
    for (std::size_t i = 1; i <= max_unit_tokens && i < tokens.size() - start; ++i) {
        const Token& token = tokens[start + i];
        if (!takes(token, i)) break;
        // "12 minutes", "3 hours": a time unit written out reads as its symbol.
        const std::optional<std::string_view> time = i == 1 ? time_unit_symbol(token) : std::nullopt;
        text += time ? std::string(*time) : token.text;
        if (incomplete(text)) continue;
        // A longer text that parses replaces a shorter one, and a failure in
        // between does not end the reading: "°" then "°C".
        if (auto unit = parse_unit(text)) best = UnitMatch{text, i, *unit};
    }
    return best;
}

bool same_dimension(const Unit& unit, const QuantityKind& kind) { return unit.exponents == kind.dim; }

bool is_dimensionless(const QuantityKind& kind) {
    for (const DimExponent& e : kind.dim)
        if (e.num != 0 || e.den != 1) return false;
    return true;
}

std::string unreadable_number_note(const Token& number) {
    // "0,5", "0,1,0,9": fractions written with decimal commas, or whole numbers.
    if (ask_text::may_hold_decimal_commas(number.text)) return number.text + " may be written with decimal commas";
    // "110,220,330", "12 500": digits grouped in threes that may as well be a list.
    const bool grouped = number.text.find_first_not_of("0123456789,. +-") == std::string::npos &&
                         number.text.find_first_of(", ") != std::string::npos;
    if (grouped) return number.text + " may be one number or a list of numbers";
    return number.text + " is written as a number this reader does not read";
}

}  // namespace qo
