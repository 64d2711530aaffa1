#include "sym/expr.h"

#include <algorithm>

namespace qo {

PyError symbolic_algebra_missing(const char* operation) {
    return PyError::other(std::string("symbolic algebra is not available: ") + operation);
}

Expr Expr::rational(BigRational q) {
    return Expr(std::make_shared<const Node>(Node{Variant::Rational, std::move(q), {}}));
}

Expr Expr::symbol(std::string name) {
    return Expr(std::make_shared<const Node>(Node{Variant::Symbol, {}, std::move(name)}));
}

Expr Expr::complex_infinity() {
    return Expr(std::make_shared<const Node>(Node{Variant::ComplexInfinity, {}, {}}));
}

bool Expr::eq(const Expr& a, const Expr& b) {
    if (a.node_ == b.node_) return true;
    if (a.variant() != b.variant()) return false;
    switch (a.variant()) {
        case Variant::Rational: return a.as_rational() == b.as_rational();
        case Variant::Symbol: return a.symbol_name() == b.symbol_name();
        case Variant::ComplexInfinity: return true;
    }
    return false;
}

// Until the canonical forms exist, only rational operands can be combined
// exactly; anything else is refused rather than approximated.
Result<Expr> Expr::add(const Expr& a, const Expr& b) {
    if (a.is_rational() && b.is_rational()) return rational(BigRational::add(a.as_rational(), b.as_rational()));
    return fail(symbolic_algebra_missing("+"));
}

Result<Expr> Expr::sub(const Expr& a, const Expr& b) {
    if (a.is_rational() && b.is_rational()) return rational(BigRational::sub(a.as_rational(), b.as_rational()));
    return fail(symbolic_algebra_missing("-"));
}

Result<Expr> Expr::mul(const Expr& a, const Expr& b) {
    if (a.is_rational() && b.is_rational()) return rational(BigRational::mul(a.as_rational(), b.as_rational()));
    return fail(symbolic_algebra_missing("*"));
}

Result<Expr> Expr::div(const Expr& a, const Expr& b) {
    if (a.is_rational() && b.is_rational() && !b.is_zero())
        return rational(BigRational::div(a.as_rational(), b.as_rational()));
    return fail(symbolic_algebra_missing("/"));
}

Result<Expr> Expr::pow(const Expr&, const Expr&) { return fail(symbolic_algebra_missing("**")); }

Result<Expr> Expr::neg(const Expr& a) {
    if (a.is_rational()) return rational(a.as_rational().neg());
    return fail(symbolic_algebra_missing("unary -"));
}

void Expr::collect_symbols(const Expr& e, std::vector<std::string>& names) {
    if (e.is_symbol() && std::find(names.begin(), names.end(), e.symbol_name()) == names.end())
        names.push_back(e.symbol_name());
}

Result<double> Expr::evalf(const Expr& e, const SymbolLookup& lookup) {
    switch (e.variant()) {
        case Variant::Rational: return e.as_rational().to_double();
        case Variant::Symbol:
            if (lookup) {
                if (auto v = lookup(e.symbol_name())) return *v;
            }
            return fail(PyError::type("no value for symbol '" + e.symbol_name() + "'"));
        case Variant::ComplexInfinity: break;
    }
    return fail(PyError::type("Cannot convert expression to float"));
}

Result<double> Expr::evalf(const Expr& e) { return evalf(e, SymbolLookup{}); }

std::string Expr::to_string(const Expr& e) {
    switch (e.variant()) {
        case Variant::Rational: return e.as_rational().to_string();
        case Variant::Symbol: return e.symbol_name();
        case Variant::ComplexInfinity: return "zoo";
    }
    return {};
}

}  // namespace qo
