// The unit symbols the reader knows and the SI prefixes that may stand before
// the prefixable ones. Exponents are in the places kg, m, s, A, K, mol, cd,
// rad. The prefix list is deliberately short: no tera, hecto, deca, deci or
// atto, so "T", "h", "d" and "a" never shadow a unit.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "qo/core/units.h"

namespace qo {

namespace {

struct UnitRow {
    std::string_view symbol;
    double factor;
    bool prefixable;
    std::array<int8_t, base_quantity_count> exponents;  // kg m s A K mol cd rad
};

constexpr bool P = true;   // prefixable
constexpr bool N = false;  // not prefixable

constexpr UnitRow unit_rows[] = {
    {"%", 0.01, N, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"A", 1, P, {0, 0, 0, 1, 0, 0, 0, 0}},
    {"C", 1, P, {0, 0, 1, 1, 0, 0, 0, 0}},
    {"F", 1, P, {-1, -2, 4, 2, 0, 0, 0, 0}},
    {"H", 1, P, {1, 2, -2, -2, 0, 0, 0, 0}},
    {"J", 1, P, {1, 2, -2, 0, 0, 0, 0, 0}},
    {"K", 1, P, {0, 0, 0, 0, 1, 0, 0, 0}},
    {"L", 0.001, P, {0, 3, 0, 0, 0, 0, 0, 0}},
    {"N", 1, P, {1, 1, -2, 0, 0, 0, 0, 0}},
    {"S", 1, P, {-1, -2, 3, 2, 0, 0, 0, 0}},
    {"T", 1, P, {1, 0, -2, -1, 0, 0, 0, 0}},
    {"V", 1, P, {1, 2, -3, -1, 0, 0, 0, 0}},
    {"W", 1, P, {1, 2, -3, 0, 0, 0, 0, 0}},
    {"g", 0.001, P, {1, 0, 0, 0, 0, 0, 0, 0}},
    {"h", 3600, N, {0, 0, 1, 0, 0, 0, 0, 0}},
    {"m", 1, P, {0, 1, 0, 0, 0, 0, 0, 0}},
    {"s", 1, P, {0, 0, 1, 0, 0, 0, 0, 0}},
    {"t", 1000, N, {1, 0, 0, 0, 0, 0, 0, 0}},
    {"cd", 1, N, {0, 0, 0, 0, 0, 0, 1, 0}},
    {"eV", 1.602176634e-19, P, {1, 2, -2, 0, 0, 0, 0, 0}},
    {"ft", 0.3048, N, {0, 1, 0, 0, 0, 0, 0, 0}},
    {"hp", 745.6998715822702, N, {1, 2, -3, 0, 0, 0, 0, 0}},
    {"hr", 3600, N, {0, 0, 1, 0, 0, 0, 0, 0}},
    {"kg", 1, N, {1, 0, 0, 0, 0, 0, 0, 0}},
    {"mi", 1609.344, N, {0, 1, 0, 0, 0, 0, 0, 0}},
    {"yd", 0.9144, N, {0, 1, 0, 0, 0, 0, 0, 0}},
    {"yr", 31557600, N, {0, 0, 1, 0, 0, 0, 0, 0}},
    {"Hz", 1, P, {0, 0, -1, 0, 0, 0, 0, 0}},
    {"Nm", 1, N, {1, 2, -2, 0, 0, 0, 0, 0}},
    {"Pa", 1, P, {1, -1, -2, 0, 0, 0, 0, 0}},
    {"VA", 1, P, {1, 2, -3, 0, 0, 0, 0, 0}},
    {"Wb", 1, P, {1, 2, -2, -1, 0, 0, 0, 0}},
    {"Wh", 3600, P, {1, 2, -2, 0, 0, 0, 0, 0}},
    {"\u03A9", 1, P, {1, 2, -3, -2, 0, 0, 0, 0}},  // Ω
    {"mol", 1, P, {0, 0, 0, 0, 0, 1, 0, 0}},
    {"rad", 1, P, {0, 0, 0, 0, 0, 0, 0, 1}},
    {"min", 60, N, {0, 0, 1, 0, 0, 0, 0, 0}},
    {"day", 86400, N, {0, 0, 1, 0, 0, 0, 0, 0}},
    {"atm", 101325, N, {1, -1, -2, 0, 0, 0, 0, 0}},
    {"bar", 100000, P, {1, -1, -2, 0, 0, 0, 0, 0}},
    {"ohm", 1, P, {1, 2, -3, -2, 0, 0, 0, 0}},
    {"mph", 0.44704, N, {0, 1, -1, 0, 0, 0, 0, 0}},
    {"cal", 4.184, P, {1, 2, -2, 0, 0, 0, 0, 0}},
    {"Cal", 4184, N, {1, 2, -2, 0, 0, 0, 0, 0}},
    {"rpm", 0.10471975511965977, N, {0, 0, -1, 0, 0, 0, 0, 1}},  // 2π/60
    {"var", 1, P, {1, 2, -3, 0, 0, 0, 0, 0}},
    {"VAr", 1, P, {1, 2, -3, 0, 0, 0, 0, 0}},
    {"mho", 1, N, {-1, -2, 3, 2, 0, 0, 0, 0}},
    {"mmHg", 133.322387415, N, {1, -1, -2, 0, 0, 0, 0, 0}},
};

struct PrefixRow {
    std::string_view prefix;
    double factor;
};

constexpr PrefixRow prefix_rows[] = {
    {"G", 1e9},       {"M", 1e6},       {"k", 1e3},       {"c", 1e-2},
    {"m", 1e-3},      {"u", 1e-6},      {"\u00B5", 1e-6}, {"\u03BC", 1e-6},  // µ micro sign, μ mu
    {"n", 1e-9},      {"p", 1e-12},     {"f", 1e-15},
};

}  // namespace

std::optional<UnitEntry> lookup_unit_symbol(std::string_view symbol) {
    for (const UnitRow& row : unit_rows)
        if (row.symbol == symbol) return UnitEntry{row.exponents, row.factor, row.prefixable};
    return std::nullopt;
}

std::optional<double> lookup_unit_prefix(std::string_view prefix) {
    for (const PrefixRow& row : prefix_rows)
        if (row.prefix == prefix) return row.factor;
    return std::nullopt;
}

}  // namespace qo
