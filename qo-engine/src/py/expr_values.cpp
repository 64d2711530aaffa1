// Crossings between values and symbolic expressions.
#include "py/expr_values.h"

#include "sym/poly.h"

namespace qo {

Result<Expr> expr_operand(const PyValue& v) {
    // Poly has its own conversion, so it is taken before to_expr is tried.
    if (v.is(Kind::Poly)) return Poly::as_expr(v.poly());
    if (auto e = v.to_expr()) return std::move(*e);
    return fail(PyError::type(std::string("cannot use ") + kind_name(v.kind()) + " as an expression"));
}

Result<std::string> value_to_variable(const PyValue& v) {
    if (v.is(Kind::Str)) return std::string(v.str());
    // Only a bare symbol passes: the expression x gives its name, while x + 1 is refused.
    if (v.is(Kind::Expr) && v.expr().is_symbol()) return v.expr().symbol_name();
    return fail(PyError::type("a variable is expected"));
}

Result<PyValue> expr_result(Result<Expr> e) {
    // A failed computation passes its error through unchanged, so callers can wrap a result
    // without testing it first.
    if (!e) return fail(std::move(e).error());
    return PyValue::from_expr(std::move(*e));
}

}  // namespace qo
