// Short builders of values for the runtime's tests.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qo/py/value.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo::test {

inline PyValue none() { return PyValue::none(); }
inline PyValue boolean(bool b) { return PyValue::from_bool(b); }
inline PyValue int_(int64_t i) { return PyValue::from_i64(i); }
inline PyValue float_(double f) { return PyValue::from_f64(f); }
inline PyValue complex_(double re, double im) { return PyValue::from_complex(re, im); }
inline PyValue str(std::string_view s) { return PyValue::new_str(s); }
// The denominator is unsigned, so a negative fraction carries its sign in the numerator.
inline PyValue frac(int64_t n, uint64_t d) { return PyValue::from_ratio(BigRational::from_ints(n, d)); }
inline PyValue list(std::vector<PyValue> items) { return PyValue::new_list(std::move(items)); }
inline PyValue tuple(std::vector<PyValue> items) { return PyValue::new_tuple(std::move(items)); }
inline PyValue set(std::vector<PyValue> items) { return PyValue::new_set(std::move(items)); }
// Entries are a vector of pairs, not a map, so a test fixes their order and can pass two keys that
// compare equal, such as 65 and 65.0.
inline PyValue dict(std::vector<std::pair<PyValue, PyValue>> entries) {
    return PyValue::new_dict(std::move(entries));
}
inline PyValue symbol(std::string name) { return PyValue::from_expr(Expr::symbol(std::move(name))); }
// Unlike frac(), this makes a symbolic expression: -1/2 prints as -1/2 and not as Fraction(-1, 2).
inline PyValue expr_ratio(int64_t n, uint64_t d) {
    return PyValue::from_expr(Expr::rational(BigRational::from_ints(n, d)));
}

// Powers as exact integers; big() makes the Int or BigInt value.
inline mpz_class pow2(unsigned long k) {
    mpz_class r;
    // GMP writes the exact power into r, which its constructor has already initialised.
    mpz_ui_pow_ui(r.get_mpz_t(), 2, k);
    return r;
}
inline mpz_class pow10(unsigned long k) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, k);
    return r;
}
// The mpz_class parameter also turns GMP's lazy expressions, such as pow10(4300) - 1, into a
// number.
inline PyValue big(const mpz_class& n) { return PyValue::from_int(n); }

// A NaN is unequal even to itself, so tests should compare its text, not its value.
inline double nan() { return std::numeric_limits<double>::quiet_NaN(); }
inline double inf() { return std::numeric_limits<double>::infinity(); }

}  // namespace qo::test
