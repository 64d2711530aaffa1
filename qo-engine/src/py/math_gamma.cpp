// gamma and lgamma of the math module: Lanczos' approximation (g = 6.0247,
// 13 terms) with the reflection formula for negative arguments, exact
// factorials for small whole arguments.
//
//   math_gamma / math_lgamma -> lanczos_sum, sin_pi, kernel exp / pow / log
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "qo/core/math_kernels.h"
#include "py/math_constants.h"
#include "py/math_functions.h"
#include "qo/py/math_module.h"

namespace qo::math_detail {

namespace {

constexpr int lanczos_terms = 13;

// Coefficients by the power of x: numerator and denominator of the
// approximation's rational function.
constexpr std::array<double, lanczos_terms> lanczos_num = {
    23531376880.41076, 42919803642.6491, 35711959237.35567, 17921034426.03721,
    6039542586.352028, 1439720407.3117216, 248874557.86205417, 31426415.585400194,
    2876370.6289353725, 186056.26539522348, 8071.672002365816, 210.82427775157936,
    2.5066282746310002,
};
constexpr std::array<double, lanczos_terms> lanczos_den = {
    0.0, 39916800.0, 120543840.0, 150917976.0, 105258076.0, 45995730.0, 13339535.0,
    2637558.0, 357423.0, 32670.0, 1925.0, 66.0, 1.0,
};

// 0! to 22!, each exact as a double.
constexpr std::array<double, 23> factorials = {
    1.0, 1.0, 2.0, 6.0, 24.0, 120.0, 720.0, 5040.0, 40320.0, 362880.0, 3628800.0,
    39916800.0, 479001600.0, 6227020800.0, 87178291200.0, 1307674368000.0,
    20922789888000.0, 355687428096000.0, 6402373705728000.0, 121645100408832000.0,
    2432902008176640000.0, 51090942171709440000.0, 1124000727777607680000.0,
};

bool is_whole(double x) { return x == std::floor(x); }

Result<double> not_infinite(double r) {
    if (std::isinf(r)) return fail(PyError::overflow());
    return r;
}

// gamma(x) for a non-integral x with 1e-20 <= |x| <= 200.
double gamma_lanczos(double x) {
    double a = std::fabs(x);
    double y = a + lanczos_g_minus_half;
    // z is the rounding error of y, scaled: it corrects exp(y) and y^(a-0.5)
    // to first order for the y that should have been.
    double z = a > lanczos_g_minus_half ? (y - a) - lanczos_g_minus_half
                                        : (y - lanczos_g_minus_half) - a;
    z = z * lanczos_g / y;
    double r;
    if (x > 0.0) {
        r = lanczos_sum(a) / kernel::exp(y);
        r += z * r;
        // Past 140, y^(a - 0.5) alone overflows where the product does not.
        if (a < 140.0) {
            r *= kernel::pow(y, a - 0.5);
        } else {
            double s = kernel::pow(y, a / 2.0 - 0.25);
            r *= s;
            r *= s;
        }
    } else {
        r = -pi / sin_pi(a) / a * kernel::exp(y) / lanczos_sum(a);
        r -= z * r;
        if (a < 140.0) {
            r /= kernel::pow(y, a - 0.5);
        } else {
            double s = kernel::pow(y, a / 2.0 - 0.25);
            r /= s;
            r /= s;
        }
    }
    return r;
}

}  // namespace

double lanczos_sum(double x) {
    double num = 0.0;
    double den = 0.0;
    if (x < 5.0) {
        for (int i = lanczos_terms - 1; i >= 0; --i) {
            num = num * x + lanczos_num[i];
            den = den * x + lanczos_den[i];
        }
    } else {
        // Both divided by x^12: a rational function in 1/x that stays finite.
        for (int i = 0; i < lanczos_terms; ++i) {
            num = num / x + lanczos_num[i];
            den = den / x + lanczos_den[i];
        }
    }
    return num / den;
}

double sin_pi(double x) {
    // Reduce to y in [0, 2) exactly, then take sin or cos of an argument of
    // at most pi/4 in size, so integers and half-integers give exact 0 and 1.
    double y = std::fmod(std::fabs(x), 2.0);
    auto n = static_cast<int>(std::round(2.0 * y));
    double r = 0.0;
    switch (n) {
        case 0: r = std::sin(pi * y); break;
        case 1: r = std::cos(pi * (y - 0.5)); break;
        // Not -sin(pi * (y - 1)): that gives -0.0 at y = 1.
        case 2: r = std::sin(pi * (1.0 - y)); break;
        case 3: r = -std::cos(pi * (y - 1.5)); break;
        default: r = std::sin(pi * (y - 2.0)); break;
    }
    // sin is odd: the sign of x multiplies r (which has a sign of its own).
    return std::copysign(1.0, x) * r;
}

Result<double> math_gamma(double x) {
    if (!std::isfinite(x)) {
        if (std::isnan(x) || x > 0.0) return x;
        return fail(math_domain_error());
    }
    if (x == 0.0) return fail(math_domain_error());
    if (is_whole(x)) {
        if (x < 0.0) return fail(math_domain_error());
        if (x <= static_cast<double>(factorials.size())) return factorials[static_cast<size_t>(x) - 1];
    }
    double a = std::fabs(x);
    if (a < 1e-20) return not_infinite(1.0 / x);
    if (a > 200.0) {
        // Below -200 the true value is far below the smallest subnormal: a
        // zero with the sign the reflection formula gives.
        if (x < 0.0) return 0.0 / sin_pi(x);
        return fail(PyError::overflow());
    }
    return not_infinite(gamma_lanczos(x));
}

Result<double> math_lgamma(double x) {
    if (!std::isfinite(x)) {
        if (std::isnan(x)) return x;
        return std::numeric_limits<double>::infinity();
    }
    if (is_whole(x) && x <= 2.0) {
        if (x <= 0.0) return fail(math_domain_error());
        return 0.0;
    }
    double a = std::fabs(x);
    if (a < 1e-20) return -kernel::log(a);
    double r = kernel::log(lanczos_sum(a)) - lanczos_g;
    r += (a - 0.5) * (kernel::log(a + lanczos_g - 0.5) - 1.0);
    if (x < 0.0) {
        // Reflection: lgamma(x) = log(pi / |sin(pi x)|) - log|x| - lgamma(|x|).
        r = log_pi - kernel::log(std::fabs(sin_pi(a))) - kernel::log(a) - r;
    }
    return not_infinite(r);
}

}  // namespace qo::math_detail
