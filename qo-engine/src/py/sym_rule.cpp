// The symbolic rule of the operators: an operation with a Poly or an Expr
// operand becomes polynomial algebra when both sides are polynomials in one
// generator (and, for "**", the exponent is a small whole number), and
// expression algebra otherwise.
#include "py/operand_rules.h"

#include "py/expr_values.h"
#include "qo/py/work_limit.h"
#include "qo/sym/expr.h"
#include "pysym/poly_arithmetic.h"
#include "sym/poly.h"

namespace qo {

namespace {

// Poly exponents above this go to the expression algebra instead.
constexpr int64_t kMaxPolyExponent = 512;

Expr expr_operation(const Expr& a, const Expr& b, std::string_view op) {
    if (op == "+") return Expr::add(a, b);
    if (op == "-") return Expr::sub(a, b);
    if (op == "*") return Expr::mul(a, b);
    if (op == "/") return Expr::div(a, b);  // x / 0 is zoo, not an error
    return Expr::pow(a, b);
}

// The constructors never fail, but an exact power of a rational charges the
// work counter for its size and is not built past the work limit: that
// shows here as the limit passed during the operation.
Result<PyValue> expr_table(const Expr& a, const Expr& b, std::string_view op) {
    Expr r = expr_operation(a, b, op);
    if (work_steps() > work_limit()) return fail(work_limit_error());
    return PyValue::from_expr(std::move(r));
}

// A whole exponent from 0 to kMaxPolyExponent (a Float counts by its exact
// value, so 2.0 acts as 2).
std::optional<unsigned> small_poly_exponent(const PyValue& b) {
    auto e = b.to_expr();
    if (!e || !e->is_rational()) return std::nullopt;
    const BigRational& q = e->as_rational();
    if (!q.is_integer() || q.is_negative() || q.num() > kMaxPolyExponent) return std::nullopt;
    return static_cast<unsigned>(q.num().get_ui());
}

// The operand as a polynomial in `gen`. A Poly in another generator is not
// one: adding its coefficients to those of `gen` would turn x + y into 2x.
std::optional<Poly> poly_in(const PyValue& v, const std::string& gen) {
    if (v.is(Kind::Poly) && v.poly().gen != gen) return std::nullopt;
    return value_to_poly(v, gen);
}

// The polynomial answer, or nothing when the expression algebra decides.
std::optional<Result<Poly>> poly_rule(const PyValue& a, const PyValue& b, std::string_view op) {
    const std::string& gen = a.is(Kind::Poly) ? a.poly().gen : b.poly().gen;
    if (op == "+" || op == "-" || op == "*") {
        auto p = poly_in(a, gen);
        if (!p) return std::nullopt;
        auto q = poly_in(b, gen);
        if (!q) return std::nullopt;
        if (op == "+") return poly_add(*p, *q);
        if (op == "-") return poly_sub(*p, *q);
        return poly_mul(*p, *q);
    }
    if (op == "**" && a.is(Kind::Poly)) {
        // A power too large to hold is left to the expression algebra.
        if (auto n = small_poly_exponent(b); n && Poly::pow_fits(a.poly(), *n)) return poly_pow(a.poly(), *n);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Result<PyValue>> sym_binary_op(const PyValue& a, const PyValue& b, std::string_view op) {
    if (a.is(Kind::Poly) || b.is(Kind::Poly)) {
        if (auto p = poly_rule(a, b, op)) {
            if (!*p) return fail(std::move(*p).error());
            if (work_steps() > work_limit()) return fail(work_limit_error());
            return PyValue::from_poly(std::move(**p));
        }
        auto x = expr_operand(a);
        if (!x) return fail(std::move(x).error());
        auto y = expr_operand(b);
        if (!y) return fail(std::move(y).error());
        return expr_table(*x, *y, op);
    }
    if (a.is(Kind::Expr) || b.is(Kind::Expr)) {
        auto x = a.to_expr();
        auto y = b.to_expr();
        if (!x || !y) return fail(unsupported_operand_error(op));
        return expr_table(*x, *y, op);
    }
    return std::nullopt;
}

}  // namespace qo
