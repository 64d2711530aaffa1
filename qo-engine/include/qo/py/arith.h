// The arithmetic operators and the numeric tower: Bool < Int < Fraction <
// Float < Complex, integers exact at any size (BigInt beyond 64 bits), and
// the symbolic kinds. Each binary operator counts one work step first.
// Results too large to hold are refused before they are computed: integer
// products beyond 4,194,304 bits, texts beyond 2^28 bytes, lists beyond 2^26
// items.
#pragma once

#include "qo/py/value.h"
#include "qo/py/work_limit.h"

namespace qo {

namespace detail {

// The full rules, after the work step has been counted.
Result<PyValue> add_counted(const PyValue& a, const PyValue& b);
Result<PyValue> sub_counted(const PyValue& a, const PyValue& b);
Result<PyValue> mul_counted(const PyValue& a, const PyValue& b);

// Two Ints or two Floats are the procedures' common case: they are answered
// here, inline, before any call; everything else (overflow included) takes
// the full rules.
template <class IntOp, class FloatOp>
inline Result<PyValue> arith_fast(const PyValue& a, const PyValue& b, IntOp int_op, FloatOp float_op,
                                  Result<PyValue> (*general)(const PyValue&, const PyValue&)) {
    QO_CHECK(count_work_step());
    if (a.kind() == b.kind()) {
        if (a.is(Kind::Int)) {
            int64_t r;
            if (!int_op(a.as_int(), b.as_int(), &r)) return PyValue::from_i64(r);
        } else if (a.is(Kind::Float)) {
            return PyValue::from_f64(float_op(a.as_float(), b.as_float()));
        }
    }
    return general(a, b);
}

}  // namespace detail

inline Result<PyValue> add(const PyValue& a, const PyValue& b) {
    return detail::arith_fast(
        a, b, [](int64_t x, int64_t y, int64_t* r) { return __builtin_add_overflow(x, y, r); },
        [](double x, double y) { return x + y; }, detail::add_counted);
}
inline Result<PyValue> sub(const PyValue& a, const PyValue& b) {
    return detail::arith_fast(
        a, b, [](int64_t x, int64_t y, int64_t* r) { return __builtin_sub_overflow(x, y, r); },
        [](double x, double y) { return x - y; }, detail::sub_counted);
}
inline Result<PyValue> mul(const PyValue& a, const PyValue& b) {
    return detail::arith_fast(
        a, b, [](int64_t x, int64_t y, int64_t* r) { return __builtin_mul_overflow(x, y, r); },
        [](double x, double y) { return x * y; }, detail::mul_counted);
}
Result<PyValue> truediv(const PyValue& a, const PyValue& b);
Result<PyValue> neg(const PyValue& a);
Result<PyValue> abs(const PyValue& a);
// x += y: a List extended in place by a List or Tuple, else add(x, y).
Result<PyValue> iadd(const PyValue& target, const PyValue& operand);

// from_int unless the integer has more than 4,194,304 bits.
Result<PyValue> bounded_int_result(const mpz_class& n);

// |re + im j| without undue overflow.
double complex_modulus(double re, double im);

}  // namespace qo
