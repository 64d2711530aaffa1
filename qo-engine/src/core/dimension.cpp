// Exact exponent arithmetic of dimensions. Each operand fits 64 bits, so a
// cross-multiplied sum (two products below 2^126 each) or a product of two
// operands is exact in 128 bits; only the reduced result has to fit 64 bits
// again. A result that does not is refused rather than wrapped: a unit text
// such as "m^9223372036854775807*m" must fail, not overflow.
#include <cstdint>
#include <optional>

#include "qo/core/units.h"

namespace qo {

namespace {

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 WideMagnitude;

WideMagnitude magnitude(Wide x) {
    return x < 0 ? WideMagnitude{0} - static_cast<WideMagnitude>(x) : static_cast<WideMagnitude>(x);
}

WideMagnitude gcd(WideMagnitude a, WideMagnitude b) {
    while (b != 0) {
        WideMagnitude r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool fits_64(Wide x) {
    return x >= static_cast<Wide>(INT64_MIN) && x <= static_cast<Wide>(INT64_MAX);
}

// num/den with |num|, |den| below 2^127, reduced to a 64-bit exponent.
std::optional<DimExponent> reduce(Wide num, Wide den) {
    if (den == 0) return std::nullopt;
    if (num == 0) return DimExponent{0, 1};
    const Wide g = static_cast<Wide>(gcd(magnitude(num), magnitude(den)));
    num /= g;
    den /= g;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    if (!fits_64(num) || !fits_64(den)) return std::nullopt;
    return DimExponent{static_cast<int64_t>(num), static_cast<int64_t>(den)};
}

template <class Op>
std::optional<Dimension> place_by_place(const Dimension& a, const Dimension& b, Op op) {
    Dimension out{};
    for (size_t i = 0; i < base_quantity_count; ++i) {
        auto e = op(a[i], b[i]);
        if (!e) return std::nullopt;
        out[i] = *e;
    }
    return out;
}

}  // namespace

std::optional<DimExponent> make_exponent(int64_t num, int64_t den) {
    return reduce(num, den);
}

std::optional<DimExponent> add_exponent(DimExponent a, DimExponent b) {
    return reduce(Wide{a.num} * b.den + Wide{b.num} * a.den, Wide{a.den} * b.den);
}

std::optional<DimExponent> subtract_exponent(DimExponent a, DimExponent b) {
    return reduce(Wide{a.num} * b.den - Wide{b.num} * a.den, Wide{a.den} * b.den);
}

std::optional<Dimension> add_exponents(const Dimension& a, const Dimension& b) {
    return place_by_place(a, b, add_exponent);
}

std::optional<Dimension> subtract_exponents(const Dimension& a, const Dimension& b) {
    return place_by_place(a, b, subtract_exponent);
}

std::optional<Dimension> scale_exponents(const Dimension& d, DimExponent p) {
    Dimension out{};
    for (size_t i = 0; i < base_quantity_count; ++i) {
        auto e = reduce(Wide{d[i].num} * p.num, Wide{d[i].den} * p.den);
        if (!e) return std::nullopt;
        out[i] = *e;
    }
    return out;
}

Dimension to_dimension(const std::array<int8_t, base_quantity_count>& exponents) {
    Dimension out{};
    for (size_t i = 0; i < base_quantity_count; ++i) out[i] = DimExponent{exponents[i], 1};
    return out;
}

}  // namespace qo
