// Floor division and remainder, rounding toward minus infinity: the
// remainder is 0 or carries the divisor's sign, as in Python.
//
//   floordiv / rem -> small ints -> big ints -> fractions
//                  -> fraction with float (both made Floats, applied again)
//                  -> float_divmod -> "unsupported operand for {op}"
#include <cmath>

#include "py/numeric_operands.h"
#include "py/operand_rules.h"
#include "qo/py/power.h"
#include "sym/big_integer.h"

namespace qo {

namespace {

enum class DivPart { Quotient, Remainder };

const char* op_text(DivPart part) { return part == DivPart::Quotient ? "//" : "%"; }

Result<PyValue> small_int_divmod(DivPart part, int64_t c, int64_t d) {
    if (d == 0) return fail(PyError::zero_division());
    // The one quotient that leaves 64 bits: -2^63 // -1 = 2^63.
    if (c == INT64_MIN && d == -1) {
        if (part == DivPart::Remainder) return PyValue::from_i64(0);
        return PyValue::from_int(-bigint_from_i64(c));
    }
    int64_t q = c / d;
    int64_t r = c % d;
    if (r != 0 && ((r < 0) != (d < 0))) {
        q -= 1;
        r += d;
    }
    return PyValue::from_i64(part == DivPart::Quotient ? q : r);
}

Result<PyValue> big_int_divmod(DivPart part, const mpz_class& c, const mpz_class& d) {
    if (sgn(d) == 0) return fail(PyError::zero_division());
    mpz_class q, r;
    bigint_floor_divmod(c, d, q, r);
    return PyValue::from_int(part == DivPart::Quotient ? q : r);
}

// a // b is the integer floor(a / b); a % b is the Fraction a - b * floor(a / b).
Result<PyValue> fraction_divmod(DivPart part, const BigRational& a, const BigRational& b) {
    if (b.is_zero()) return fail(PyError::zero_division());
    QO_CHECK(check_rational_op_bits('/', a, b));
    const BigRational floor_q = BigRational::floor(BigRational::div(a, b));
    if (part == DivPart::Quotient) return PyValue::from_int(floor_q.num());
    return PyValue::from_ratio(BigRational::sub(a, BigRational::mul(b, floor_q)));
}

Result<PyValue> float_divmod_value(DivPart part, const PyValue& a, const PyValue& b) {
    QO_TRY(auto xy, float_operands(a, b));
    QO_TRY(auto qr, float_divmod(xy.first, xy.second));
    return PyValue::from_f64(part == DivPart::Quotient ? qr.first : qr.second);
}

Result<PyValue> floor_divmod(DivPart part, const PyValue& a, const PyValue& b) {
    if (auto ints = small_int_pair(a, b)) return small_int_divmod(part, ints->first, ints->second);
    if (auto big = big_int_operands(a, b)) return big_int_divmod(part, big->first, big->second);
    if (auto q = fraction_operands(a, b)) return fraction_divmod(part, q->first, q->second);
    if (auto ff = fraction_float_operands(a, b))
        return floor_divmod(part, PyValue::from_f64(ff->first), PyValue::from_f64(ff->second));
    if (is_real_number(a) && is_real_number(b)) return float_divmod_value(part, a, b);
    return fail(unsupported_operand_error(op_text(part)));
}

}  // namespace

Result<PyValue> floordiv(const PyValue& a, const PyValue& b) { return floor_divmod(DivPart::Quotient, a, b); }

Result<PyValue> rem(const PyValue& a, const PyValue& b) { return floor_divmod(DivPart::Remainder, a, b); }

// fmod is exact, so the remainder is right first; the quotient is then
// rounded to the nearest whole number, since (x - mod) / y can land just
// below or above it.
Result<std::pair<double, double>> float_divmod(double x, double y) {
    if (y == 0.0) return fail(PyError::zero_division());
    double mod = std::fmod(x, y);
    double div = (x - mod) / y;
    if (mod == 0.0) {
        mod = std::copysign(0.0, y);
    } else if ((y < 0.0) != (mod < 0.0)) {
        mod += y;
        div -= 1.0;
    }
    double floordiv = 0.0;
    if (div != 0.0) {
        floordiv = std::floor(div);
        if (div - floordiv > 0.5) floordiv += 1.0;
    } else {
        floordiv = std::copysign(0.0, x / y);
    }
    return std::pair{floordiv, mod};
}

}  // namespace qo
