// The walk that evaluates an expression in doubles, shared by evalf and
// real_value: constants, symbols asked of the lookup, rationals, sums and
// products folded in stored order, operands before their power or function.
// Each evaluator supplies, as a Rules type, its failure reasons, its rules
// for powers and functions, and a final check on every node's value.
#pragma once

#include <cmath>
#include <expected>
#include <limits>

#include "qo/sym/expr.h"

namespace qo {

inline constexpr double kPiDouble = 3.141592653589793;
inline constexpr double kEDouble = 2.718281828459045;

// A rational as a double; NaN when it lies beyond the double range.
inline double rational_double(const BigRational& q) {
    const double d = q.to_double();
    return std::isinf(d) ? std::numeric_limits<double>::quiet_NaN() : d;
}

// Rules provides:
//   using Failure;                     the reason type
//   static constexpr Failure kNoNumber;  a symbol without value, zoo, nan
//   static constexpr bool kFoldFromIdentity;  sums start at 0.0, products at 1.0
//                                      (else at the first item's value)
//   static Value power(const Expr& pow, double base, const RealWalk& walk);
//   static Value function(FunctionKind, double argument);
//   static Value finish(const Expr& e, Value v);  applied to every node's value
template <class Rules>
class RealWalk {
public:
    using Failure = typename Rules::Failure;
    using Value = std::expected<double, Failure>;

    explicit RealWalk(const Expr::SymbolLookup& lookup) : lookup_(lookup) {}

    Value operator()(const Expr& e) const { return Rules::finish(e, node(e)); }

private:
    Value node(const Expr& e) const {
        using V = Expr::Variant;
        switch (e.variant()) {
            case V::Rational: return rational_double(e.as_rational());
            case V::Pi: return kPiDouble;
            case V::E: return kEDouble;
            case V::Symbol: {
                std::optional<double> v = lookup_ ? lookup_(e.symbol_name()) : std::nullopt;
                if (!v) return std::unexpected(Rules::kNoNumber);
                return *v;
            }
            case V::Add: return fold(e.terms(), [](double a, double b) { return a + b; }, 0.0);
            case V::Mul: return fold(e.factors(), [](double a, double b) { return a * b; }, 1.0);
            case V::Pow: {
                auto v = (*this)(e.base());
                if (!v) return v;
                return Rules::power(e, *v, *this);
            }
            case V::Function: {
                auto g = (*this)(e.argument());
                if (!g) return g;
                return Rules::function(e.function_kind(), *g);
            }
            case V::ComplexInfinity:
            case V::NaN: return std::unexpected(Rules::kNoNumber);
        }
        return std::unexpected(Rules::kNoNumber);
    }

    template <class Op>
    Value fold(const std::vector<Expr>& items, Op op, double identity) const {
        size_t i = 0;
        double acc = identity;
        if (!Rules::kFoldFromIdentity) {
            auto first = (*this)(items.front());
            if (!first) return first;
            acc = *first;
            i = 1;
        }
        for (; i < items.size(); ++i) {
            auto v = (*this)(items[i]);
            if (!v) return v;
            acc = op(acc, *v);
        }
        return acc;
    }

    const Expr::SymbolLookup& lookup_;
};

}  // namespace qo
