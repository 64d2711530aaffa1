// The unit reader: recursive descent over the tokens of a normalised unit
// text.
//
//   parse_unit -> normalise_unit_text -> tokenize_unit
//              -> parse_unit_product -> parse_unit_factor -> symbol_unit
//                                                         -> apply_power
//
// A symbol is looked up in the table first, then among the reader's own
// atoms (angles and degrees Celsius), then as a prefix before a prefixable
// table symbol, so "kg" is the kilogram and never k + g, and "min" the minute.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "qo/core/math_kernels.h"
#include "qo/text/unicode.h"
#include "qo/core/units.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

constexpr size_t max_unit_chars = 60;

std::unexpected<std::string> not_a_unit(std::string_view caller_text) {
    return std::unexpected("not a unit: " + std::string(caller_text));
}

Unit unit_of(const std::array<int8_t, base_quantity_count>& exponents, double factor, double offset = 0.0) {
    return Unit{to_dimension(exponents), factor, offset};
}

// Symbols the reader knows besides the table: angles and degrees Celsius.
std::optional<Unit> atom_unit(std::string_view symbol) {
    constexpr std::array<int8_t, base_quantity_count> angle{0, 0, 0, 0, 0, 0, 0, 1};
    constexpr std::array<int8_t, base_quantity_count> kelvin{0, 0, 0, 0, 1, 0, 0, 0};
    if (symbol == "\u00B0" || symbol == "deg") return unit_of(angle, 0.017453292519943295);  // π/180
    if (symbol == "rev") return unit_of(angle, 6.283185307179586);                            // 2π
    if (symbol == "\u00B0C" || symbol == "degC") return unit_of(kelvin, 1.0, 273.15);
    return std::nullopt;
}

// A prefix character before a prefixable table symbol: "mm", "kPa", "µmol".
std::optional<Unit> prefixed_unit(std::string_view symbol) {
    if (utf8::length(symbol) < 2) return std::nullopt;
    const size_t split = utf8::char_width(static_cast<unsigned char>(symbol.front()));
    auto prefix = lookup_unit_prefix(symbol.substr(0, split));
    auto entry = lookup_unit_symbol(symbol.substr(split));
    if (!prefix || !entry || !entry->prefixable) return std::nullopt;
    return unit_of(entry->exponents, entry->factor * *prefix);
}

UnitResult<Unit> symbol_unit(std::string_view symbol) {
    if (auto entry = lookup_unit_symbol(symbol)) return unit_of(entry->exponents, entry->factor);
    if (auto atom = atom_unit(symbol)) return *atom;
    if (auto prefixed = prefixed_unit(symbol)) return *prefixed;
    return std::unexpected("unknown unit: " + std::string(symbol));
}

// A power or product whose factor overflows to infinity or underflows to zero
// ("mm^246") has no size a double can hold: it is not a unit.
UnitResult<Unit> sized_unit(Unit unit, std::string_view caller_text) {
    if (!std::isfinite(unit.factor) || unit.factor == 0.0) return not_a_unit(caller_text);
    return unit;
}

// The exponent text of a power token: "^( -3 / 2 )" -> "-3/2".
std::string exponent_text(std::string_view power) {
    std::string out;
    power.remove_prefix(1);  // "^"
    for (size_t i = 0; i < power.size();) {
        const size_t start = i;
        if (!unicode::is_white_space(utf8::decode(power, i))) out.append(power.substr(start, i - start));
    }
    while (!out.empty() && (out.front() == '(' || out.front() == ')')) out.erase(0, 1);
    while (!out.empty() && (out.back() == '(' || out.back() == ')')) out.pop_back();
    return out;
}

UnitResult<Unit> apply_power(Unit base, std::string_view power, std::string_view caller_text) {
    auto p = parse_ratio(exponent_text(power));
    if (!p) return not_a_unit(caller_text);
    if (base.offset != 0.0) return std::unexpected("an offset unit cannot be raised to a power");
    auto exponents = scale_exponents(base.exponents, *p);
    if (!exponents) return not_a_unit(caller_text);
    const double y = static_cast<double>(p->num) / static_cast<double>(p->den);
    return sized_unit(Unit{*exponents, kernel::pow(base.factor, y), 0.0}, caller_text);
}

// Left * right or left / right; exponents exact, refused past 64 bits.
UnitResult<Unit> combine(const Unit& left, const Unit& right, bool divide, std::string_view caller_text) {
    // `!(x == 0)` so that a NaN offset is refused as well.
    if (!(left.offset == 0.0) || !(right.offset == 0.0))
        return std::unexpected("an offset unit cannot be combined with another unit");
    auto exponents = divide ? subtract_exponents(left.exponents, right.exponents)
                            : add_exponents(left.exponents, right.exponents);
    if (!exponents) return not_a_unit(caller_text);
    return sized_unit(Unit{*exponents, divide ? left.factor / right.factor : left.factor * right.factor, 0.0},
                      caller_text);
}

bool next_is(std::span<const UnitToken> tokens, size_t pos, UnitTokenKind kind) {
    return pos < tokens.size() && tokens[pos].kind == kind;
}

}  // namespace

UnitResult<Unit> parse_unit_product(std::span<const UnitToken> tokens, size_t& pos, std::string_view caller_text) {
    auto left = parse_unit_factor(tokens, pos, caller_text);
    if (!left) return left;
    while (next_is(tokens, pos, UnitTokenKind::Times) || next_is(tokens, pos, UnitTokenKind::Divide)) {
        const bool divide = tokens[pos].kind == UnitTokenKind::Divide;
        ++pos;
        auto right = parse_unit_factor(tokens, pos, caller_text);
        if (!right) return right;
        left = combine(*left, *right, divide, caller_text);
        if (!left) return left;
    }
    return left;
}

UnitResult<Unit> parse_unit_factor(std::span<const UnitToken> tokens, size_t& pos, std::string_view caller_text) {
    if (pos >= tokens.size()) return not_a_unit(caller_text);
    const UnitToken& token = tokens[pos];
    UnitResult<Unit> base;
    switch (token.kind) {
    case UnitTokenKind::One:
        ++pos;
        base = Unit{};
        break;
    case UnitTokenKind::Open:
        ++pos;
        base = parse_unit_product(tokens, pos, caller_text);
        if (!base) return base;
        if (!next_is(tokens, pos, UnitTokenKind::Close)) return std::unexpected("unbalanced parenthesis");
        ++pos;
        break;
    case UnitTokenKind::Word:
    case UnitTokenKind::Percent:
        ++pos;
        base = symbol_unit(token.text);
        if (!base) return base;
        break;
    case UnitTokenKind::Close:
    case UnitTokenKind::Times:
    case UnitTokenKind::Divide:
    case UnitTokenKind::Power:
        return not_a_unit(caller_text);
    }
    if (!next_is(tokens, pos, UnitTokenKind::Power)) return base;
    const std::string_view power = tokens[pos].text;
    ++pos;
    return apply_power(*base, power, caller_text);
}

UnitResult<Unit> parse_unit(std::string_view text) {
    const std::string normalised = normalise_unit_text(text);
    if (normalised.empty() || utf8::length(normalised) > max_unit_chars)
        return std::unexpected("empty or oversized unit");
    auto tokens = tokenize_unit(normalised, text);
    if (!tokens) return std::unexpected(std::move(tokens).error());
    size_t pos = 0;
    auto unit = parse_unit_product(*tokens, pos, text);
    if (unit && pos < tokens->size()) return not_a_unit(text);
    return unit;
}

}  // namespace qo
