// The unit system: unit texts as people write them ("0.5 mmol/L" minus the
// number, "°C", "kg·m²/s²", "mmHg") read into a Unit (a dimension over eight
// base quantities, a factor to SI and an offset). A value v in a unit is
// v * factor + offset in SI.
//
//   parse_unit          unit text -> Unit, or a lower-case message
//   lookup_unit_symbol  the fixed table of unit symbols; lookup_unit_prefix
//                       the SI prefixes that may stand before some of them
//   tokenize_unit, parse_unit_product, parse_unit_factor
//                       the reader's stages (tokens, then recursive descent)
//   parse_ratio         "1/2", "-0.5", "3" -> exact fraction (also the
//                       notation of dimension texts of quantity kinds)
//   DimExponent arithmetic: exact, reduced, refused when it leaves 64 bits
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

// ---- Dimensions ------------------------------------------------------------

// An exact exponent: always reduced, denominator positive, zero is 0/1, so
// equal values have equal fields.
struct DimExponent {
    int64_t num = 0;
    int64_t den = 1;
    friend bool operator==(const DimExponent&, const DimExponent&) = default;
};

// The base quantities, in the order of a Dimension's places.
enum class BaseQuantity : uint8_t { kg, m, s, A, K, mol, cd, rad };
inline constexpr size_t base_quantity_count = 8;

using Dimension = std::array<DimExponent, base_quantity_count>;

inline DimExponent& exponent_of(Dimension& d, BaseQuantity q) { return d[static_cast<size_t>(q)]; }
inline const DimExponent& exponent_of(const Dimension& d, BaseQuantity q) { return d[static_cast<size_t>(q)]; }

// num/den reduced with a positive denominator; none for a zero denominator or
// when the reduced fraction does not fit 64 bits.
std::optional<DimExponent> make_exponent(int64_t num, int64_t den);

// Exact sum and difference of two exponents; none when it leaves 64 bits.
std::optional<DimExponent> add_exponent(DimExponent a, DimExponent b);
std::optional<DimExponent> subtract_exponent(DimExponent a, DimExponent b);

// Place by place; none when any place leaves 64 bits.
std::optional<Dimension> add_exponents(const Dimension& a, const Dimension& b);
std::optional<Dimension> subtract_exponents(const Dimension& a, const Dimension& b);

// Every exponent multiplied by p (a power read from a unit text) and reduced;
// none when any product leaves 64 bits.
std::optional<Dimension> scale_exponents(const Dimension& d, DimExponent p);

// "1/2", "-2/4" (-1/2), "2/-4" (-1/2), "0.25" (1/4), "-1.5", "3"; white space
// at both ends is ignored. None for empty text, any other character, a zero
// denominator or a number beyond 64 bits.
std::optional<DimExponent> parse_ratio(std::string_view text);

// The pack loader's name for the same reading of dimension texts.
inline std::optional<DimExponent> parse_rational(std::string_view text) { return parse_ratio(text); }

// ---- Units -----------------------------------------------------------------

struct Unit {
    Dimension exponents{};
    double factor = 1.0;  // the SI value of one of the unit
    double offset = 0.0;  // added after the factor; non-zero only for °C
    friend bool operator==(const Unit&, const Unit&) = default;
};

// A row of the unit table; its offset is always 0.
struct UnitEntry {
    std::array<int8_t, base_quantity_count> exponents{};
    double factor = 1.0;
    bool prefixable = false;  // whether an SI prefix may stand before it
};

Dimension to_dimension(const std::array<int8_t, base_quantity_count>& exponents);

// The table, matched on the exact symbol (case-sensitive, UTF-8 bytes).
std::optional<UnitEntry> lookup_unit_symbol(std::string_view symbol);

// "G" 1e9, "M", "k", "c", "m", "u", "µ", "μ" 1e-6, "n", "p", "f"; none else.
std::optional<double> lookup_unit_prefix(std::string_view prefix);

// A failure is the message text; callers put it into their own sentences.
template <class T>
using UnitResult = std::expected<T, std::string>;

// ---- Reading a unit text ---------------------------------------------------

enum class UnitTokenKind : uint8_t {
    Open,     // "("
    Close,    // ")"
    Times,    // "*"
    Divide,   // "/"
    Percent,  // "%"
    One,      // "1" standing alone
    Power,    // "^2", "^-1", "^0.5", "^(1/2)", "^( -3 / 2 )"
    Word,     // a run of ASCII letters, "°", "µ", "Ω", "μ"
};

struct UnitToken {
    UnitTokenKind kind;
    std::string text;  // as written in the normalised text
    friend bool operator==(const UnitToken&, const UnitToken&) = default;
};

// Every character through unit_char_text ("²" -> "^2", "·" -> "*", "−" ->
// "-"), then "**" -> "^", then white space trimmed at both ends. A byte that
// does not start a well-formed UTF-8 character reads as U+FFFD.
std::string normalise_unit_text(std::string_view text);

// Cuts a normalised unit text into tokens; a character no token starts with
// fails with "not a unit: " and `caller_text`.
UnitResult<std::vector<UnitToken>> tokenize_unit(std::string_view normalised, std::string_view caller_text);

// The two levels of the grammar. Both advance `pos` through `tokens`;
// `caller_text` is the text as the caller gave it, for messages. Nesting is
// recursive: callers pass the tokens of a bounded text, as parse_unit does.
//   product = factor { ("*" | "/") factor }      left to right
//   factor  = ("1" | "(" product ")" | word | "%") [power]
UnitResult<Unit> parse_unit_product(std::span<const UnitToken> tokens, size_t& pos, std::string_view caller_text);
UnitResult<Unit> parse_unit_factor(std::span<const UnitToken> tokens, size_t& pos, std::string_view caller_text);

// The text holds the unit only, not the number. Messages: "empty or oversized
// unit", "not a unit: {text}", "unknown unit: {symbol}", "unbalanced
// parenthesis", "an offset unit cannot be combined with another unit", "an
// offset unit cannot be raised to a power".
UnitResult<Unit> parse_unit(std::string_view text);

}  // namespace qo
