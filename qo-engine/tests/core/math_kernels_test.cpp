// The maths kernels against three references: the special values they must
// give, glibc (whose exp, log and pow on an FMA machine are the same
// table-driven algorithms with fused multiply-adds, and whose log10 is the same
// fdlibm routine over that log), and MPFR for the fdlibm kernels, which glibc
// evaluates in a rearranged order.
#include "qo/core/math_kernels.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace k = qo::kernel;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double min_sub = std::numeric_limits<double>::denorm_min();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Equal to the last bit, the sign of zero included; any NaN equals any NaN.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || bits(a) == bits(b); }

std::string hex(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", x);
    return buf;
}

// Distance in units in the last place between two finite doubles of one sign.
std::uint64_t ulp_distance(double a, double b) {
    auto ordered = [](double x) {
        auto i = static_cast<std::int64_t>(bits(x));
        return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
    };
    std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? static_cast<std::uint64_t>(-d) : static_cast<std::uint64_t>(d);
}

// glibc picks its FMA variants of exp, log and pow at load time; without them
// its results differ from the fused evaluation in the last bit.
bool glibc_uses_fma() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma") != 0;
}

// Random doubles over the whole range and the regions where the kernels
// switch paths.
class Inputs {
public:
    explicit Inputs(std::uint64_t seed) : gen_(seed) {}

    // Any bit pattern; NaNs are made quiet (a signalling NaN asks glibc for
    // x + y even where the C99 answer is 1).
    double any() {
        double x = std::bit_cast<double>(gen_());
        return std::isnan(x) ? nan : x;
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
    double subnormal() { return std::bit_cast<double>(gen_() & 0x000fffffffffffff); }
    // Up to `ulps` representable steps either side of a finite non-zero x.
    double around(double x, std::int64_t ulps) {
        auto offset = static_cast<std::int64_t>(gen_() % static_cast<std::uint64_t>(2 * ulps + 1)) - ulps;
        return std::bit_cast<double>(bits(x) + static_cast<std::uint64_t>(offset));
    }
    // A random low word under the given high word.
    double with_high_word(std::uint32_t high) {
        return std::bit_cast<double>(std::uint64_t{high} << 32 | (gen_() & 0xffffffff));
    }
    // m * 2^e, m in [1, 2), e uniform in [lo, hi]: every binade alike.
    double log_uniform(int lo, int hi) {
        return std::ldexp(uniform(1.0, 2.0), lo + static_cast<int>(gen_() % static_cast<std::uint64_t>(hi - lo + 1)));
    }
    bool coin() { return (gen_() & 1) != 0; }
    std::uint64_t below(std::uint64_t n) { return gen_() % n; }

private:
    std::mt19937_64 gen_;
};

// Error of `got` in ulps of the correctly rounded value of `exact`.
double ulp_error(double got, const mpfr_t exact) {
    double rounded = mpfr_get_d(exact, MPFR_RNDN);
    if (std::isinf(rounded) || std::isinf(got)) return got == rounded ? 0.0 : inf;
    int e = 0;
    std::frexp(rounded == 0.0 ? min_sub : rounded, &e);
    int ulp_exp = std::max(e - 53, -1074);
    // Scale in MPFR: a difference of subnormal size would lose its digits
    // as a double.
    mpfr_t diff;
    mpfr_init2(diff, 256);
    mpfr_set_d(diff, got, MPFR_RNDN);
    mpfr_sub(diff, diff, exact, MPFR_RNDN);
    mpfr_mul_2si(diff, diff, -ulp_exp, MPFR_RNDN);
    double err = std::fabs(mpfr_get_d(diff, MPFR_RNDN));
    mpfr_clear(diff);
    return err;
}

using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Largest error over the inputs, with the worst input in the message.
::testing::AssertionResult within_ulps(double (*fn)(double), MpfrFn exact_fn, const std::vector<double>& xs,
                                       double bound) {
    mpfr_t x;
    mpfr_t y;
    mpfr_init2(x, 64);
    mpfr_init2(y, 256);
    double worst = 0.0;
    double worst_x = 0.0;
    for (double v : xs) {
        mpfr_set_d(x, v, MPFR_RNDN);
        exact_fn(y, x, MPFR_RNDN);
        double err = ulp_error(fn(v), y);
        if (!(err <= worst)) {
            worst = err;
            worst_x = v;
        }
    }
    mpfr_clear(x);
    mpfr_clear(y);
    if (worst <= bound) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "error " << worst << " ulp at x = " << hex(worst_x) << " (bound " << bound
                                         << ")";
}

struct Case {
    const char* label;
    double got;
    double want;
};

void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_TRUE(same(c.got, c.want)) << c.label << ": got " << hex(c.got) << ", want " << hex(c.want);
    }
}

// ---------------------------------------------------------------------------
// Special and exact values
// ---------------------------------------------------------------------------

TEST(MathKernelSpecial, ExpAndLog) {
    expect_cases({
        {"exp(0)", k::exp(0.0), 1.0},
        {"exp(-0)", k::exp(-0.0), 1.0},
        {"exp(1e-300)", k::exp(1e-300), 1.0},
        {"exp(1)", k::exp(1.0), 2.718281828459045},
        {"exp(709.78) finite", k::exp(709.78), 1.7928227943945155e308},
        {"exp(largest finite argument)", k::exp(709.782712893384), 0x1.fffffffffff2ap+1023},
        {"exp(just beyond)", k::exp(std::nextafter(709.782712893384, inf)), inf},
        {"exp(710)", k::exp(710.0), inf},
        {"exp(1e6)", k::exp(1e6), inf},
        {"exp(smallest subnormal result)", k::exp(-745.1332191019411), min_sub},
        {"exp(just below)", k::exp(-745.1332191019412), 0.0},
        {"exp(-746)", k::exp(-746.0), 0.0},
        {"exp(-1e6)", k::exp(-1e6), 0.0},
        {"exp(-inf)", k::exp(-inf), 0.0},
        {"exp(inf)", k::exp(inf), inf},
        {"exp(NaN)", k::exp(nan), nan},
        {"log(1)", k::log(1.0), 0.0},
        {"log(0)", k::log(0.0), -inf},
        {"log(-0)", k::log(-0.0), -inf},
        {"log(-1)", k::log(-1.0), nan},
        {"log(-min subnormal)", k::log(-min_sub), nan},
        {"log(-inf)", k::log(-inf), nan},
        {"log(inf)", k::log(inf), inf},
        {"log(NaN)", k::log(nan), nan},
        {"log(2)", k::log(2.0), 0.6931471805599453},
        {"log(min subnormal)", k::log(min_sub), -744.4400719213812},
        {"log(DBL_MAX)", k::log(DBL_MAX), 709.782712893384},
    });
}

TEST(MathKernelSpecial, Pow) {
    expect_cases({
        {"pow(2, 10)", k::pow(2.0, 10.0), 1024.0},
        {"pow(-8, 1/3)", k::pow(-8.0, 1.0 / 3.0), nan},
        {"pow(-2, 3)", k::pow(-2.0, 3.0), -8.0},
        {"pow(-2, 4)", k::pow(-2.0, 4.0), 16.0},
        {"pow(-2, 2^53)", k::pow(-2.0, 0x1p53), inf},
        {"pow(0, -1)", k::pow(0.0, -1.0), inf},
        {"pow(-0, -1)", k::pow(-0.0, -1.0), -inf},
        {"pow(-0, -2)", k::pow(-0.0, -2.0), inf},
        {"pow(-0, 3)", k::pow(-0.0, 3.0), -0.0},
        {"pow(-0, 0.5)", k::pow(-0.0, 0.5), 0.0},
        {"pow(-inf, 3)", k::pow(-inf, 3.0), -inf},
        {"pow(-inf, -3)", k::pow(-inf, -3.0), -0.0},
        {"pow(inf, -0.5)", k::pow(inf, -0.5), 0.0},
        {"pow(1, NaN)", k::pow(1.0, nan), 1.0},
        {"pow(1, inf)", k::pow(1.0, inf), 1.0},
        {"pow(NaN, 0)", k::pow(nan, 0.0), 1.0},
        {"pow(NaN, -0)", k::pow(nan, -0.0), 1.0},
        {"pow(NaN, 1)", k::pow(nan, 1.0), nan},
        {"pow(2, NaN)", k::pow(2.0, nan), nan},
        {"pow(-1, inf)", k::pow(-1.0, inf), 1.0},
        {"pow(-1, -inf)", k::pow(-1.0, -inf), 1.0},
        {"pow(0.5, inf)", k::pow(0.5, inf), 0.0},
        {"pow(0.5, -inf)", k::pow(0.5, -inf), inf},
        {"pow(-3, inf)", k::pow(-3.0, inf), inf},
        {"pow(-3, -inf)", k::pow(-3.0, -inf), 0.0},
        {"pow(10, 400)", k::pow(10.0, 400.0), inf},
        {"pow(10, -400)", k::pow(10.0, -400.0), 0.0},
        {"pow(-10, 309)", k::pow(-10.0, 309.0), -inf},
        {"pow(-10, -309)", k::pow(-10.0, -309.0), -1e-309},
        {"pow(-2, -1073)", k::pow(-2.0, -1073.0), -2 * min_sub},
        {"pow(-2, -1075)", k::pow(-2.0, -1075.0), -0.0},
        {"pow(min subnormal, 0.5)", k::pow(min_sub, 0.5), 0x1p-537},
        {"pow(2, 1e-70)", k::pow(2.0, 1e-70), 1.0},
        {"pow(0.5, 2^70)", k::pow(0.5, 0x1p70), 0.0},
        {"pow(1 + 2^-52, 2^70)", k::pow(1.0 + 0x1p-52, 0x1p70), inf},
        {"pow(-1, 2^70)", k::pow(-1.0, 0x1p70), 1.0},
        {"pow(x, 1)", k::pow(0.1, 1.0), 0.1},
        {"pow(x, -1)", k::pow(4.0, -1.0), 0.25},
        {"pow(9, 0.5)", k::pow(9.0, 0.5), 3.0},
    });
}

TEST(MathKernelSpecial, Log10Parts) {
    expect_cases({
        {"log10(1000)", k::log10_parts(1000.0), 3.0},
        {"log10(0.001)", k::log10_parts(0.001), -3.0},
        {"log10(2)", k::log10_parts(2.0), 0.3010299956639812},
        {"log10(1)", k::log10_parts(1.0), 0.0},
        {"log10(0)", k::log10_parts(0.0), -inf},
        {"log10(-0)", k::log10_parts(-0.0), -inf},
        {"log10(-1)", k::log10_parts(-1.0), nan},
        {"log10(-inf)", k::log10_parts(-inf), nan},
        {"log10(inf)", k::log10_parts(inf), inf},
        {"log10(NaN)", k::log10_parts(nan), nan},
        {"log10(min subnormal)", k::log10_parts(min_sub), -323.3062153431158},
    });
    // Every power of ten that is a double comes out exact.
    for (int e = -22; e <= 22; ++e) {
        double p = e >= 0 ? std::pow(10.0, e) : 1.0 / std::pow(10.0, -e);
        EXPECT_EQ(k::log10_parts(p), e) << "10^" << e;
    }
}

TEST(MathKernelSpecial, Log1pExpm1) {
    expect_cases({
        {"log1p(-1)", k::log1p(-1.0), -inf},
        {"log1p(-1.5)", k::log1p(-1.5), nan},
        {"log1p(-inf)", k::log1p(-inf), nan},
        {"log1p(inf)", k::log1p(inf), inf},
        {"log1p(NaN)", k::log1p(nan), nan},
        {"log1p(0)", k::log1p(0.0), 0.0},
        {"log1p(-0)", k::log1p(-0.0), -0.0},
        {"log1p(1e-20)", k::log1p(1e-20), 1e-20},
        {"log1p(-1e-20)", k::log1p(-1e-20), -1e-20},
        {"log1p(min subnormal)", k::log1p(min_sub), min_sub},
        {"log1p(1)", k::log1p(1.0), 0.6931471805599453},
        {"log1p(DBL_MAX)", k::log1p(DBL_MAX), 709.782712893384},
        {"expm1(0)", k::expm1(0.0), 0.0},
        {"expm1(-0)", k::expm1(-0.0), -0.0},
        {"expm1(1e-20)", k::expm1(1e-20), 1e-20},
        {"expm1(-50)", k::expm1(-50.0), -1.0},
        {"expm1(-56 ln2)", k::expm1(-38.816242111356935), -1.0},
        {"expm1(-inf)", k::expm1(-inf), -1.0},
        {"expm1(inf)", k::expm1(inf), inf},
        {"expm1(NaN)", k::expm1(nan), nan},
        {"expm1(largest finite argument)", k::expm1(709.782712893384), 0x1.fffffffffff2ap+1023},
        {"expm1(just beyond)", k::expm1(std::nextafter(709.782712893384, inf)), inf},
        {"expm1(1)", k::expm1(1.0), 1.718281828459045},
    });
}

TEST(MathKernelSpecial, Hyperbolic) {
    constexpr double overflow_edge = 710.4758600739439;
    expect_cases({
        {"sinh(0)", k::sinh(0.0), 0.0},
        {"sinh(-0)", k::sinh(-0.0), -0.0},
        {"sinh(1e-300)", k::sinh(1e-300), 1e-300},
        {"sinh(-min subnormal)", k::sinh(-min_sub), -min_sub},
        {"sinh(inf)", k::sinh(inf), inf},
        {"sinh(-inf)", k::sinh(-inf), -inf},
        {"sinh(NaN)", k::sinh(nan), nan},
        {"sinh(overflow edge)", k::sinh(overflow_edge), 0x1.ffffffffffd3bp+1023},
        {"sinh(-overflow edge)", k::sinh(-overflow_edge), -0x1.ffffffffffd3bp+1023},
        {"sinh(beyond)", k::sinh(std::nextafter(overflow_edge, inf)), inf},
        {"sinh(-beyond)", k::sinh(-std::nextafter(overflow_edge, inf)), -inf},
        {"cosh(0)", k::cosh(0.0), 1.0},
        {"cosh(-0)", k::cosh(-0.0), 1.0},
        {"cosh(1e-300)", k::cosh(1e-300), 1.0},
        {"cosh(inf)", k::cosh(inf), inf},
        {"cosh(-inf)", k::cosh(-inf), inf},
        {"cosh(NaN)", k::cosh(nan), nan},
        {"cosh(-overflow edge)", k::cosh(-overflow_edge), 0x1.ffffffffffd3bp+1023},
        {"cosh(beyond)", k::cosh(std::nextafter(overflow_edge, inf)), inf},
        {"tanh(0)", k::tanh(0.0), 0.0},
        {"tanh(-0)", k::tanh(-0.0), -0.0},
        {"tanh(1e-300)", k::tanh(1e-300), 1e-300},
        {"tanh(30)", k::tanh(30.0), 1.0},
        {"tanh(-30)", k::tanh(-30.0), -1.0},
        {"tanh(22)", k::tanh(22.0), 1.0},
        {"tanh(inf)", k::tanh(inf), 1.0},
        {"tanh(-inf)", k::tanh(-inf), -1.0},
        {"tanh(NaN)", k::tanh(nan), nan},
    });
}

// ---------------------------------------------------------------------------
// exp, log, pow and log10 against glibc
// ---------------------------------------------------------------------------

// Arguments of exp over every path: tiny, ordinary, the rescaled ranges on
// both sides, the overflow and underflow edges, and any bit pattern.
std::vector<double> exp_arguments(Inputs& in, int n) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) {
        switch (i % 8) {
        case 0: xs.push_back(in.any()); break;
        case 1: xs.push_back(in.uniform(-760.0, 720.0)); break;
        case 2: xs.push_back(in.uniform(-1.0, 1.0)); break;
        case 3: xs.push_back(in.log_uniform(-70, 9) * (in.coin() ? 1 : -1)); break;
        case 4: xs.push_back(in.uniform(512.0, 709.8)); break;
        case 5: xs.push_back(in.around(in.coin() ? 709.782712893384 : -745.1332191019411, 64)); break;
        case 6: xs.push_back(in.uniform(-745.2, -708.4)); break;  // subnormal results
        default: xs.push_back(in.uniform(-30.0, 30.0)); break;
        }
    }
    return xs;
}

// Arguments of log: near 1 (its own polynomial), subnormals, the edges of
// the near-1 interval, every binade and any bit pattern.
std::vector<double> log_arguments(Inputs& in, int n) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) {
        switch (i % 6) {
        case 0: xs.push_back(std::fabs(in.any())); break;
        case 1: xs.push_back(in.uniform(0.9, 1.1)); break;
        case 2: xs.push_back(in.around(1.0, 1000)); break;
        case 3: xs.push_back(in.subnormal()); break;
        case 4: xs.push_back(in.around(in.coin() ? 1.0 - 0x1p-4 : 1.0 + 0x1.09p-4, 8)); break;
        default: xs.push_back(in.log_uniform(-1022, 1023)); break;
        }
    }
    return xs;
}

TEST(MathKernelGlibc, ExpMatchesToTheLastBit) {
    if (!glibc_uses_fma()) GTEST_SKIP() << "glibc's exp without FMA rounds differently";
    Inputs in(0x5eed0001);
    int compared = 0;
    for (double x : exp_arguments(in, 400000)) {
        double ours = k::exp(x);
        double theirs = ::exp(x);
        if (x <= -512.0 && ours < 0x1p-737 && !same(ours, theirs)) {
            // Results below 2^-737 come from the rescaled path, where glibc's
            // compiler leaves scale + scale * tmp unfused; ours is fused like
            // the rest. Both are within an ulp of each other (and MPFR checks
            // ours below).
            EXPECT_LE(ulp_distance(ours, theirs), 1u) << "exp(" << hex(x) << ")";
            continue;
        }
        ASSERT_TRUE(same(ours, theirs)) << "exp(" << hex(x) << ") = " << hex(ours) << ", glibc " << hex(theirs);
        ++compared;
    }
    EXPECT_GT(compared, 390000);
}

TEST(MathKernelGlibc, LogMatchesToTheLastBit) {
    if (!glibc_uses_fma()) GTEST_SKIP() << "glibc's log without FMA rounds differently";
    Inputs in(0x5eed0002);
    for (double x : log_arguments(in, 400000)) {
        ASSERT_TRUE(same(k::log(x), ::log(x))) << "log(" << hex(x) << ") = " << hex(k::log(x)) << ", glibc "
                                               << hex(::log(x));
    }
}

TEST(MathKernelGlibc, PowMatchesToTheLastBit) {
    if (!glibc_uses_fma()) GTEST_SKIP() << "glibc's pow without FMA rounds differently";
    Inputs in(0x5eed0003);
    int compared = 0;
    for (int i = 0; i < 400000; ++i) {
        double x = 0.0;
        double y = 0.0;
        switch (i % 8) {
        case 0: x = in.any(); y = in.any(); break;
        case 1: x = in.log_uniform(-1022, 1023); y = in.uniform(-4.0, 4.0); break;
        case 2: x = in.uniform(0.0, 10.0); y = in.uniform(-300.0, 300.0); break;
        case 3: x = -in.log_uniform(-60, 60); y = static_cast<double>(static_cast<int>(in.uniform(-40.0, 40.0))); break;
        case 4: x = in.around(1.0, 5000); y = in.log_uniform(0, 62) * (in.coin() ? 1 : -1); break;
        case 5: x = in.subnormal(); y = in.uniform(-1.2, 1.2); break;
        case 6:  // results near overflow and through the subnormal range
            x = in.uniform(1.5, 2.5);
            y = (in.coin() ? in.uniform(1020.0, 1025.0) : in.uniform(-1080.0, -1018.0)) / std::log2(x);
            break;
        default: x = in.uniform(0.1, 10.0); y = in.log_uniform(-70, -50) * (in.coin() ? 1 : -1); break;
        }
        double ours = k::pow(x, y);
        double theirs = ::pow(x, y);
        if (std::fabs(ours) < 0x1p-737 && !same(ours, theirs)) {
            // The rescaled path of tiny results, as for exp.
            EXPECT_LE(ulp_distance(ours, theirs), 1u) << "pow(" << hex(x) << ", " << hex(y) << ")";
            continue;
        }
        ASSERT_TRUE(same(ours, theirs)) << "pow(" << hex(x) << ", " << hex(y) << ") = " << hex(ours) << ", glibc "
                                        << hex(theirs);
        ++compared;
    }
    EXPECT_GT(compared, 395000);
}

TEST(MathKernelGlibc, Log10PartsMatchesToTheLastBit) {
    if (!glibc_uses_fma()) GTEST_SKIP() << "glibc's log without FMA rounds differently";
    Inputs in(0x5eed0004);
    for (double x : log_arguments(in, 200000)) {
        ASSERT_TRUE(same(k::log10_parts(x), ::log10(x)))
            << "log10(" << hex(x) << ") = " << hex(k::log10_parts(x)) << ", glibc " << hex(::log10(x));
    }
}

// ---------------------------------------------------------------------------
// Accuracy against MPFR
// ---------------------------------------------------------------------------

TEST(MathKernelMpfr, ExpRescaledPathIsAccurate) {
    Inputs in(0x5eed0005);
    std::vector<double> xs;
    for (int i = 0; i < 20000; ++i) xs.push_back(in.uniform(-745.13, -512.0));
    for (int i = 0; i < 5000; ++i) xs.push_back(in.uniform(512.0, 709.78));
    // Subnormal results are rounded once, so still within half an ulp and a bit.
    EXPECT_TRUE(within_ulps(k::exp, mpfr_exp, xs, 0.52));
}

TEST(MathKernelMpfr, ExpLogPowAreAccurate) {
    Inputs in(0x5eed0006);
    std::vector<double> xs = exp_arguments(in, 20000);
    std::erase_if(xs, [](double x) { return std::isnan(x); });
    EXPECT_TRUE(within_ulps(k::exp, mpfr_exp, xs, 0.52));
    std::vector<double> ls = log_arguments(in, 20000);
    std::erase_if(ls, [](double x) { return std::isnan(x) || x == 0.0 || std::isinf(x); });
    EXPECT_TRUE(within_ulps(k::log, mpfr_log, ls, 0.52));

    mpfr_t x;
    mpfr_t y;
    mpfr_t z;
    mpfr_inits2(256, x, y, z, static_cast<mpfr_ptr>(nullptr));
    double worst = 0.0;
    for (int i = 0; i < 20000; ++i) {
        double a = in.log_uniform(-20, 20);
        double b = in.uniform(-30.0, 30.0);
        mpfr_set_d(x, a, MPFR_RNDN);
        mpfr_set_d(y, b, MPFR_RNDN);
        mpfr_pow(z, x, y, MPFR_RNDN);
        worst = std::max(worst, ulp_error(k::pow(a, b), z));
    }
    mpfr_clears(x, y, z, static_cast<mpfr_ptr>(nullptr));
    EXPECT_LE(worst, 0.52);
}

// fdlibm's bounds: log1p, expm1 and cosh stay under one ulp; sinh and tanh
// combine expm1 with a division and reach about 2 ulps (as glibc's do).
TEST(MathKernelMpfr, FdlibmKernelsAreAccurate) {
    Inputs in(0x5eed0007);
    std::vector<double> wide;  // every binade of both signs, plus the ranges below
    for (int i = 0; i < 15000; ++i) wide.push_back(in.log_uniform(-80, 10) * (in.coin() ? 1 : -1));
    for (int i = 0; i < 15000; ++i) wide.push_back(in.uniform(-3.0, 3.0));

    std::vector<double> log1p_xs;
    for (double x : wide) log1p_xs.push_back(x > -1.0 ? x : -x);
    for (int i = 0; i < 5000; ++i) log1p_xs.push_back(in.log_uniform(10, 1023));
    // 1 + x near sqrt(2)/2, where the unreduced and reduced paths meet.
    for (std::uint32_t high : {0xbfd2bec3u, 0xbfd2bec4u, 0xbfd2bec5u}) {
        for (int i = 0; i < 2000; ++i) log1p_xs.push_back(in.with_high_word(high));
    }
    for (int i = 0; i < 5000; ++i) log1p_xs.push_back(in.uniform(-1.0, -0.99));
    EXPECT_TRUE(within_ulps(k::log1p, mpfr_log1p, log1p_xs, 1.0));

    std::vector<double> expm1_xs = wide;
    for (int i = 0; i < 5000; ++i) expm1_xs.push_back(in.uniform(-40.0, 709.78));
    for (int i = 0; i < 5000; ++i) expm1_xs.push_back(in.uniform(709.4, 709.78));  // k = 1024
    EXPECT_TRUE(within_ulps(k::expm1, mpfr_expm1, expm1_xs, 1.0));

    std::vector<double> hyp_xs = wide;
    for (int i = 0; i < 5000; ++i) hyp_xs.push_back(in.uniform(-710.47, 710.47));
    for (int i = 0; i < 5000; ++i) hyp_xs.push_back(in.uniform(709.78, 710.4758) * (in.coin() ? 1 : -1));
    EXPECT_TRUE(within_ulps(k::cosh, mpfr_cosh, hyp_xs, 1.05));
    EXPECT_TRUE(within_ulps(k::sinh, mpfr_sinh, hyp_xs, 2.0));
    EXPECT_TRUE(within_ulps(k::tanh, mpfr_tanh, wide, 2.5));

    for (double x : hyp_xs) {
        ASSERT_TRUE(same(k::sinh(-x), -k::sinh(x))) << "sinh is odd at " << hex(x);
        ASSERT_TRUE(same(k::cosh(-x), k::cosh(x))) << "cosh is even at " << hex(x);
        ASSERT_TRUE(same(k::tanh(-x), -k::tanh(x))) << "tanh is odd at " << hex(x);
    }
}

TEST(MathKernelMpfr, Log10PartsIsAccurate) {
    // fdlibm's log10 adds two rounded terms: within 1.6 ulps, and exact at
    // powers of ten (checked above).
    Inputs in(0x5eed0008);
    std::vector<double> xs;
    for (int i = 0; i < 20000; ++i) xs.push_back(in.log_uniform(-1074, 1023));
    for (int i = 0; i < 10000; ++i) xs.push_back(in.uniform(0.5, 2.0));
    EXPECT_TRUE(within_ulps(k::log10_parts, mpfr_log10, xs, 1.6));
}

}  // namespace
