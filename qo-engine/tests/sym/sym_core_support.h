// Small builders for the expression tests: rationals, symbols, functions and
// the stored operands of a node as text.
#pragma once

#include <string>

#include "qo/sym/expr.h"

namespace qo::symtest {

inline Expr q(int64_t n, uint64_t d = 1) { return Expr::rational(BigRational::from_ints(n, d)); }
inline Expr sym(const char* name) { return Expr::symbol(name); }
inline Expr x() { return sym("x"); }
inline Expr y() { return sym("y"); }
inline Expr z() { return sym("z"); }
inline Expr pi() { return Expr::pi(); }
inline Expr zoo() { return Expr::complex_infinity(); }
inline Expr nan() { return Expr::nan(); }
inline Expr fn(FunctionKind k, Expr a) { return Expr::apply(k, std::move(a)); }
inline Expr add(Expr a, Expr b) { return Expr::add(std::move(a), std::move(b)); }
inline Expr mul(Expr a, Expr b) { return Expr::mul(std::move(a), std::move(b)); }
inline Expr pw(Expr a, Expr b) { return Expr::pow(std::move(a), std::move(b)); }
inline std::string text(const Expr& e) { return Expr::to_string(e); }

// "[a, b, ...]" of the stored terms or factors (the operands of a Pow or a
// Function), or the text of an atom.
inline std::string stored(const Expr& e) {
    if (!(e.is_add() || e.is_mul() || e.is_pow() || e.is_function())) return text(e);
    std::string s = "[";
    for (size_t i = 0; i < e.operands().size(); ++i) {
        if (i != 0) s += ", ";
        s += text(e.operands()[i]);
    }
    return s + "]";
}

}  // namespace qo::symtest
