// The four arithmetic operators, unary minus, abs and x += y.
//
//   add / sub / mul / truediv
//     -> count_work_step
//     -> sym_binary_op            (Expr or Poly operand)
//     -> set_binary_op            (sub only: Lists and Sets)
//     -> numeric_rules            small ints, big ints, complex, fraction,
//                                 fraction with float, float
//     -> concat / repeat          (add / mul only)
//     -> "unsupported operand for {op}"
//
// truediv keeps its own order: complex, exact quotient, fraction with
// float, big-integer quotient, then the float quotient (two Ints included).
#include "qo/py/arith.h"

#include <cmath>

#include "py/complex_ops.h"
#include "py/numeric_operands.h"
#include "py/operand_rules.h"
#include "py/sequence_arith.h"
#include "pysym/poly_arithmetic.h"
#include "qo/py/work_limit.h"
#include "sym/big_integer.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {

namespace {

enum class Op : char { Add = '+', Sub = '-', Mul = '*' };

const char* op_text(Op op) {
    switch (op) {
        case Op::Add: return "+";
        case Op::Sub: return "-";
        case Op::Mul: return "*";
    }
    return "?";
}

Result<PyValue> apply(Op op, const PyValue& a, const PyValue& b) {
    switch (op) {
        case Op::Add: return add(a, b);
        case Op::Sub: return sub(a, b);
        case Op::Mul: return mul(a, b);
    }
    return fail(unsupported_operand_error(op_text(op)));
}

bool is_symbolic(const PyValue& v) { return v.is(Kind::Expr) || v.is(Kind::Poly); }

// The inline numeric kinds, read without a call: the fast paths below.
bool is_small_int(const PyValue& v) { return v.is(Kind::Int) || v.is(Kind::Bool); }
bool is_inline_real(const PyValue& v) { return is_small_int(v) || v.is(Kind::Float); }
int64_t inline_int(const PyValue& v) { return v.is(Kind::Int) ? v.as_int() : (v.as_bool() ? 1 : 0); }
double inline_to_f64(const PyValue& v) {
    return v.is(Kind::Float) ? v.as_float() : static_cast<double>(inline_int(v));
}

double float_arith(Op op, double x, double y) {
    switch (op) {
        case Op::Add: return x + y;
        case Op::Sub: return x - y;
        case Op::Mul: return x * y;
    }
    return 0.0;
}

// On overflow the left operand is widened and the right one applied as a
// 64-bit word; the result is then beyond 64 bits, so always a BigInt.
PyValue small_int_arith(Op op, int64_t x, int64_t y) {
    int64_t r = 0;
    bool overflow = false;
    switch (op) {
        case Op::Add: overflow = __builtin_add_overflow(x, y, &r); break;
        case Op::Sub: overflow = __builtin_sub_overflow(x, y, &r); break;
        case Op::Mul: overflow = __builtin_mul_overflow(x, y, &r); break;
    }
    if (!overflow) [[likely]]
        return PyValue::from_i64(r);
    mpz_class wide = bigint_from_i64(x);
    const long word = static_cast<long>(y);
    switch (op) {
        case Op::Add: wide += word; break;
        case Op::Sub: wide -= word; break;
        case Op::Mul: wide *= word; break;
    }
    return PyValue::from_int(wide);
}

Result<PyValue> big_int_arith(Op op, const mpz_class& x, const mpz_class& y) {
    switch (op) {
        case Op::Add: return PyValue::from_int(x + y);
        case Op::Sub: return PyValue::from_int(x - y);
        case Op::Mul:
            QO_CHECK(check_product_bits(x, y));
            return bounded_int_result(x * y);
    }
    return fail(unsupported_operand_error(op_text(op)));
}

PyValue complex_arith(Op op, ComplexPair x, ComplexPair y) {
    switch (op) {
        case Op::Add: return PyValue::from_complex(x.first + y.first, x.second + y.second);
        case Op::Sub: return PyValue::from_complex(x.first - y.first, x.second - y.second);
        case Op::Mul: {
            const auto [re, im] = complex_mul(x, y);
            return PyValue::from_complex(re, im);
        }
    }
    return PyValue();
}

Result<PyValue> fraction_arith(Op op, const BigRational& x, const BigRational& y) {
    QO_CHECK(check_rational_op_bits(static_cast<char>(op), x, y));
    switch (op) {
        case Op::Add: return PyValue::from_ratio(BigRational::add(x, y));
        case Op::Sub: return PyValue::from_ratio(BigRational::sub(x, y));
        case Op::Mul: return PyValue::from_ratio(BigRational::mul(x, y));
    }
    return fail(unsupported_operand_error(op_text(op)));
}

Result<PyValue> float_rule(Op op, const PyValue& a, const PyValue& b) {
    QO_TRY(auto xy, float_operands(a, b));
    return PyValue::from_f64(float_arith(op, xy.first, xy.second));
}

// The numeric rules of add, sub and mul: small integers, big integers, complex,
// fraction, fraction with float (the operator applied again to two Floats)
// and float. The rules accept disjoint kinds, so their order only matters
// for speed: the common Int and Float pairs are looked at first.
std::optional<Result<PyValue>> numeric_rules(Op op, const PyValue& a, const PyValue& b) {
    if (is_small_int(a) && is_small_int(b)) return small_int_arith(op, inline_int(a), inline_int(b));
    // Two inline numbers that are not both integers: only the float rule
    // accepts them, and their doubles need no conversion call.
    if (is_inline_real(a) && is_inline_real(b))
        return PyValue::from_f64(float_arith(op, inline_to_f64(a), inline_to_f64(b)));
    if (auto big = big_int_operands(a, b)) return big_int_arith(op, big->first, big->second);
    if (auto cx = complex_operands(a, b)) return complex_arith(op, cx->first, cx->second);
    if (auto q = fraction_operands(a, b)) return fraction_arith(op, q->first, q->second);
    if (auto ff = fraction_float_operands(a, b))
        return apply(op, PyValue::from_f64(ff->first), PyValue::from_f64(ff->second));
    if (is_real_number(a) && is_real_number(b)) return float_rule(op, a, b);
    return std::nullopt;
}

// The work step is already counted by the inline entry points.
Result<PyValue> arith(Op op, const PyValue& a, const PyValue& b) {
    if (is_symbolic(a) || is_symbolic(b)) {
        if (auto r = sym_binary_op(a, b, op_text(op))) return std::move(*r);
    }
    if (op == Op::Sub && (a.is(Kind::List) || a.is(Kind::Set))) {
        if (auto r = set_binary_op(a, b, '-')) return std::move(*r);
    }
    if (auto r = numeric_rules(op, a, b)) return std::move(*r);
    if (op == Op::Add) {
        if (auto r = concat_sequences(a, b)) return std::move(*r);
    }
    if (op == Op::Mul) {
        if (auto r = repeat_sequence(a, b)) return std::move(*r);
    }
    return fail(unsupported_operand_error(op_text(op)));
}

// ---------------------------------------------------------------------------
// Division

Result<PyValue> complex_quotient(ComplexPair x, ComplexPair y) {
    QO_TRY(auto q, complex_div(x, y));
    return PyValue::from_complex(q.first, q.second);
}

Result<PyValue> exact_quotient(const BigRational& x, const BigRational& y) {
    if (y.is_zero()) return fail(PyError::zero_division());
    QO_CHECK(check_rational_op_bits('/', x, y));
    return PyValue::from_ratio(BigRational::div(x, y));
}

// The exact quotient rounded once to the nearest double, so 10^400 / 10^399
// is 10.0 although neither operand has a double value.
Result<PyValue> big_int_quotient(const mpz_class& x, const mpz_class& y) {
    if (sgn(y) == 0) return fail(PyError::zero_division());
    const double q = BigRational::from_big(x, y).to_double();
    if (std::isinf(q)) return fail(PyError::overflow());
    return PyValue::from_f64(q);
}

// Integers of at most 53 bits convert to doubles exactly.
bool fits_double_exactly(int64_t n) {
    constexpr int64_t limit = int64_t{1} << 53;
    return n >= -limit && n <= limit;
}

// The divisor is converted and checked before the dividend is looked at.
Result<PyValue> float_quotient(const PyValue& a, const PyValue& b) {
    QO_TRY(double y, b.to_f64());
    if (y == 0.0) return fail(PyError::zero_division());
    QO_TRY(double x, a.to_f64());
    return PyValue::from_f64(x / y);
}

}  // namespace

namespace detail {
Result<PyValue> add_counted(const PyValue& a, const PyValue& b) { return arith(Op::Add, a, b); }
Result<PyValue> sub_counted(const PyValue& a, const PyValue& b) { return arith(Op::Sub, a, b); }
Result<PyValue> mul_counted(const PyValue& a, const PyValue& b) { return arith(Op::Mul, a, b); }
}  // namespace detail

Result<PyValue> truediv(const PyValue& a, const PyValue& b) {
    QO_CHECK(count_work_step());
    if (is_symbolic(a) || is_symbolic(b)) {
        if (auto r = sym_binary_op(a, b, "/")) return std::move(*r);
    }
    // Bools, Ints and Floats reach the float quotient whatever their mix.
    if (a.kind() == Kind::Int && b.kind() == Kind::Int && !(fits_double_exactly(a.as_int()) && fits_double_exactly(b.as_int()))) {
        // Converting each Int first would round twice; Python gives the
        // double nearest to the exact quotient.
        return big_int_quotient(bigint_from_i64(a.as_int()), bigint_from_i64(b.as_int()));
    }
    if (is_inline_real(a) && is_inline_real(b)) {
        const double y = inline_to_f64(b);
        if (y == 0.0) return fail(PyError::zero_division());
        return PyValue::from_f64(inline_to_f64(a) / y);
    }
    if (auto cx = complex_operands(a, b)) return complex_quotient(cx->first, cx->second);
    if (auto q = fraction_operands(a, b)) return exact_quotient(q->first, q->second);
    if (auto ff = fraction_float_operands(a, b))
        return truediv(PyValue::from_f64(ff->first), PyValue::from_f64(ff->second));
    if (auto big = big_int_operands(a, b)) return big_int_quotient(big->first, big->second);
    if (is_real_number(a) && is_real_number(b)) return float_quotient(a, b);
    return fail(unsupported_operand_error("/"));
}

Result<PyValue> neg(const PyValue& a) {
    switch (a.kind()) {
        case Kind::Bool: return PyValue::from_i64(a.as_bool() ? -1 : 0);
        case Kind::Int:
            if (a.as_int() == INT64_MIN) return PyValue::from_int(-bigint_from_i64(a.as_int()));
            return PyValue::from_i64(-a.as_int());
        case Kind::BigInt: return PyValue::from_int(-a.bigint());
        case Kind::Float: return PyValue::from_f64(-a.as_float());  // flips the sign bit, NaN's too
        case Kind::Complex: return PyValue::from_complex(-a.complex_re(), -a.complex_im());
        case Kind::Fraction: return PyValue::from_ratio(a.fraction().neg());
        case Kind::Expr: return PyValue::from_expr(Expr::neg(a.expr()));
        case Kind::Poly: return PyValue::from_poly(poly_neg(a.poly()));
        default: return fail(unsupported_operand_error("unary -"));
    }
}

Result<PyValue> abs(const PyValue& a) {
    switch (a.kind()) {
        case Kind::Bool: return PyValue::from_i64(a.as_bool() ? 1 : 0);
        case Kind::Int:
            if (a.as_int() == INT64_MIN) return PyValue::from_int(-bigint_from_i64(a.as_int()));
            return PyValue::from_i64(a.as_int() < 0 ? -a.as_int() : a.as_int());
        case Kind::BigInt: {
            mpz_class magnitude;
            mpz_abs(magnitude.get_mpz_t(), a.bigint().get_mpz_t());
            return PyValue::from_int(magnitude);
        }
        case Kind::Float: return PyValue::from_f64(std::fabs(a.as_float()));
        case Kind::Complex: {
            const double re = a.complex_re();
            const double im = a.complex_im();
            const double m = complex_modulus(re, im);
            if (std::isfinite(re) && std::isfinite(im) && std::isinf(m)) return fail(PyError::overflow());
            return PyValue::from_f64(m);
        }
        case Kind::Fraction: return PyValue::from_ratio(a.fraction().abs());
        default: return fail(unsupported_operand_error("abs"));
    }
}

Result<PyValue> iadd(const PyValue& target, const PyValue& operand) {
    if (auto r = extend_list_in_place(target, operand)) return std::move(*r);
    return add(target, operand);
}

Result<PyValue> bounded_int_result(const mpz_class& n) {
    if (bigint_bit_length(n) > kMaxProductBits) return fail(beyond_64_bits_error());
    return PyValue::from_int(n);
}

}  // namespace qo
