// Structural operations on expressions: substitution, expansion and the
// subexpression test. Each switches over every variant, so a new variant
// must say how it is rebuilt here before the code compiles cleanly.
#include "sym/expr.h"

namespace qo {

Expr Expr::subs(const Expr& e, const std::vector<Substitution>& substitutions) {
    switch (e.variant()) {
        case Variant::Symbol:
            for (const Substitution& s : substitutions)
                if (s.name == e.symbol_name()) return s.replacement;
            return e;
        case Variant::Rational:
        case Variant::ComplexInfinity: return e;
    }
    return e;
}

Expr Expr::expand(const Expr& e) {
    switch (e.variant()) {
        case Variant::Rational:
        case Variant::Symbol:
        case Variant::ComplexInfinity: return e;
    }
    return e;
}

bool Expr::has_symbol(const Expr& e, const Expr& target) {
    if (eq(e, target)) return true;
    switch (e.variant()) {
        case Variant::Rational:
        case Variant::Symbol:
        case Variant::ComplexInfinity: return false;  // atoms: no subexpressions
    }
    return false;
}

}  // namespace qo
