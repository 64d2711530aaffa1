// log, log2 and log10 of the math module. Integers beyond the double range
// still have logarithms: such a value is written m * 2^c with m in [0.5, 1)
// and the result is log(m) + c * log(2).
#include <cmath>
#include <cstdint>
#include <optional>

#include "qo/core/math_kernels.h"
#include "py/math_constants.h"
#include "py/math_functions.h"
#include "qo/py/math_module.h"
#include "sym/big_integer.h"

namespace qo::math_detail {

static_assert(sizeof(unsigned long) == 8, "mpz get_ui must return 64 bits");

namespace {

// log(2) in the base: the unit that c counts in.
double log_of_two(LogBase base) {
    switch (base) {
        case LogBase::E: return kernel::log(2.0);
        case LogBase::Two: return 1.0;
        case LogBase::Ten: return log10_of_2;
    }
    return 0.0;
}

// True when n, as its top 64 bits K times 2^o, is a finite double: such a
// value is converted and goes the common way.
bool fits_double(const mpz_class& n, uint64_t bits) {
    if (bits <= 64) return true;
    uint64_t o = bits - 64;
    if (o > 1024) return false;
    mpz_class top = abs(n) >> static_cast<mp_bitcnt_t>(o);
    double k = static_cast<double>(top.get_ui());
    return std::isfinite(std::ldexp(k, static_cast<int>(o)));
}

// n / 2^bits rounded to the nearest double: the top 64 bits with a sticky
// bit for any lower one set round as the whole value does (64 > 53 + 2).
double mantissa_fraction(const mpz_class& n, uint64_t bits) {
    auto shift = static_cast<mp_bitcnt_t>(bits - 64);
    mpz_class magnitude = abs(n);
    mpz_class top = magnitude >> shift;
    uint64_t t = top.get_ui();
    if (mpz_scan1(magnitude.get_mpz_t(), 0) < shift) t |= 1;
    return std::ldexp(static_cast<double>(t), -64);
}

// The logarithm of a BigInt past the double range; absent when the value
// converts to a finite double.
std::optional<Result<PyValue>> big_int_log(LogBase base, const mpz_class& n) {
    uint64_t bits = bigint_bit_length(n);
    if (fits_double(n, bits)) return std::nullopt;
    if (sgn(n) < 0) return fail(math_domain_error());
    double m = mantissa_fraction(n, bits);
    if (m == 1.0) {
        m = 0.5;
        ++bits;
    }
    double c = static_cast<double>(bits);
    return PyValue::from_f64(log_by_name(base, m) + c * log_of_two(base));
}

}  // namespace

double log_by_name(LogBase base, double x) {
    switch (base) {
        case LogBase::E: return kernel::log(x);
        case LogBase::Two: return log2_kernel(x);
        case LogBase::Ten: return kernel::log10_parts(x);
    }
    return x;
}

Result<PyValue> math_log(LogBase base, const PyValue& v) {
    if (v.is(Kind::BigInt)) {
        if (auto big = big_int_log(base, v.bigint())) return std::move(*big);
    }
    QO_TRY(double x, v.to_f64());
    if (x <= 0.0) return fail(math_domain_error());  // NaN passes and stays NaN
    return PyValue::from_f64(log_by_name(base, x));
}

}  // namespace qo::math_detail
