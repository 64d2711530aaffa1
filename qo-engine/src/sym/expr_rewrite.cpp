// Structural operations on expressions: substitution and the subexpression
// test (expansion is expr_expand.cpp). Every result is rebuilt through the
// canonical constructors, so special values and exact function values apply
// anew.
#include "qo/sym/expr.h"

namespace qo {

Expr Expr::subs(const Expr& e, const std::vector<Substitution>& substitutions) {
    switch (e.variant()) {
        case Variant::Symbol:
            for (const Substitution& s : substitutions)
                if (s.name == e.symbol_name()) return s.replacement;
            return e;
        case Variant::Add:
        case Variant::Mul: {
            std::vector<Expr> items;
            items.reserve(e.operands().size());
            for (const Expr& x : e.operands()) items.push_back(subs(x, substitutions));
            return e.is_add() ? sum(std::move(items)) : product(std::move(items));
        }
        case Variant::Pow: return pow(subs(e.base(), substitutions), subs(e.exponent(), substitutions));
        case Variant::Function: return apply(e.function_kind(), subs(e.argument(), substitutions));
        case Variant::Rational:
        case Variant::Pi:
        case Variant::E:
        case Variant::ComplexInfinity:
        case Variant::NaN: return e;
    }
    return e;
}

bool Expr::has_symbol(const Expr& e, const Expr& target) {
    if (eq(e, target)) return true;
    if (e.is_add() || e.is_mul() || e.is_pow() || e.is_function())
        for (const Expr& x : e.operands())
            if (has_symbol(x, target)) return true;
    return false;
}

}  // namespace qo
