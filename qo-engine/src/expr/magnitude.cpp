// Decimal magnitudes of expressions. A value that overflows or underflows
// still has a known size when it is a product, power or exponential of parts
// whose sizes are known: their decimal logarithms add or scale instead.
//
//   log10_of_positive    log10 of a double, in two parts of log10(2)
//   *_magnitude          the estimate per node kind
//   *_magnitude_reliable whether that estimate can be trusted
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "qo/core/math_kernels.h"
#include "expr/error_bounds_detail.h"
#include "expr/formula_eval.h"

namespace qo {

namespace {

constexpr double ln_10 = 2.302585092994046;
constexpr double minus_infinity = -std::numeric_limits<double>::infinity();

bool is_finite(ComplexValue z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// The value of a node when it evaluated to a finite real number.
std::optional<double> finite_real(const detail::ExprFacts& facts) {
    if (!facts.value || !is_finite(facts.value->value) || facts.value->value.im != 0) return std::nullopt;
    return facts.value->value.re;
}

// log10(x 2^k) for a finite x > 0, from the binary exponent and the mantissa
// m in [1, 2) of x (a subnormal x is scaled into the normal range first).
// log10(2) = 0.30102999566361177 + 3.694239077158931e-13: the low part
// carries what the high part drops of k log10(2).
double log10_scaled(double x, int k) {
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        k -= 54;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    k += static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    const double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    const auto kd = static_cast<double>(k);
    return kd * 0.30102999566361177 + kernel::log(m) * 0.4342944819032518 + kd * 3.694239077158931e-13;
}

}  // namespace

double log10_of_positive(double x) { return log10_scaled(x, 0); }

namespace detail {

std::optional<double> log10_of_value(const ExprResult<BoundedValue>& value) {
    if (!value || !is_finite(value->value)) return std::nullopt;
    const ComplexValue z = value->value;
    const double modulus = complex_abs(z);
    if (!(modulus > 0)) return std::nullopt;
    // Two finite parts near the top of the range can have an infinite
    // modulus; halving them (exactly) brings it back.
    if (std::isinf(modulus)) return log10_scaled(complex_abs({z.re / 2, z.im / 2}), 1);
    return log10_of_positive(modulus);
}

// The sum's own logarithm when its value is usable; otherwise the one term
// that outweighs every other by more than 17 decades (beyond the 16 digits
// of a double, the others cannot change the estimate).
std::optional<double> sum_magnitude(const ExprResult<BoundedValue>& sum, std::span<const ExprFacts> terms) {
    if (auto own = log10_of_value(sum)) return own;
    if (terms.empty()) return std::nullopt;
    double largest = minus_infinity;
    for (const ExprFacts& t : terms) {
        if (!t.magnitude || std::isnan(*t.magnitude)) return std::nullopt;
        largest = std::max(largest, *t.magnitude);
    }
    int at_largest = 0;
    double second = minus_infinity;
    for (const ExprFacts& t : terms) {
        if (*t.magnitude == largest) {
            ++at_largest;
        } else {
            second = std::max(second, *t.magnitude);
        }
    }
    if (at_largest == 1 && largest - second > 17) return largest;
    return std::nullopt;
}

std::optional<double> product_magnitude(std::span<const ExprFacts> factors) {
    double total = 0;
    for (const ExprFacts& f : factors) {
        if (!f.magnitude) return std::nullopt;
        total += *f.magnitude;
    }
    return total;
}

std::optional<double> power_magnitude(const ExprFacts& base, const ExprFacts& exponent) {
    const std::optional<double> x = finite_real(exponent);
    if (!x || !base.magnitude) return std::nullopt;
    return *x * *base.magnitude;
}

std::optional<double> exp_magnitude(const ExprFacts& arg) {
    const std::optional<double> x = finite_real(arg);
    if (!x) return std::nullopt;
    return *x / ln_10;
}

bool sum_magnitude_reliable(const ExprFacts& sum, std::span<const ExprFacts> terms) {
    if (is_value_reliable(sum.value)) return true;
    if (!sum.magnitude) return false;
    for (const ExprFacts& t : terms)
        if (!t.magnitude_reliable) return false;
    return true;
}

bool product_magnitude_reliable(std::span<const ExprFacts> factors) {
    for (const ExprFacts& f : factors)
        if (!f.magnitude_reliable) return false;
    return true;
}

// The estimate x D moves by H |D| when the exponent is off by its bound H:
// trusted while that stays within half a decade, or within 1e-9 of the
// estimate itself for astronomically large ones.
bool power_magnitude_reliable(const ExprFacts& base, const ExprFacts& exponent) {
    const std::optional<double> x = finite_real(exponent);
    if (!x || !std::isfinite(exponent.value->err) || !base.magnitude_reliable) return false;
    const double d = base.magnitude.value_or(0.0);
    return std::max(0.5, std::fabs(*x * d) * 1e-9) >= exponent.value->err * std::fabs(d);
}

bool exp_magnitude_reliable(const ExprFacts& arg) {
    const std::optional<double> x = finite_real(arg);
    if (!x) return false;
    return std::max(0.5, std::fabs(*x / ln_10) * 1e-9) >= arg.value->err / ln_10;
}

}  // namespace detail

std::optional<double> log10_abs(const ExprNode& node, const ExprBindings& bindings) {
    return detail::log10_of_value(eval_with_error(node, bindings));
}

std::optional<double> log10_magnitude(const ExprNode& node, const ExprBindings& bindings) {
    return detail::expr_facts(node, bindings, 1).magnitude;
}

bool magnitude_reliable(const ExprNode& node, const ExprBindings& bindings) {
    return detail::expr_facts(node, bindings, 1).magnitude_reliable;
}

}  // namespace qo
