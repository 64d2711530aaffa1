// The value of an expression tree over complex doubles, by variant:
//
//   Num, Ratio, Complex, Sym   literals and bound symbols
//   Sum, Product               in order from 0 and 1; the first failure wins
//   Power                      a 1/3 or -1/3 exponent takes the real cube root
//                              of a non-negative real base; else complex_pow
//   Call                       log of a power is taken apart (see log_of_power);
//                              every other call is eval_function of its first
//                              argument
//
// Recursion follows the tree and stops at max_expr_eval_depth levels.
#include <cmath>

#include "qo/core/math_kernels.h"
#include "expr/formula_eval.h"

namespace qo {

namespace {

std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

ExprResult<ComplexValue> eval_at(const ExprNode& node, const ExprBindings& bindings, int depth);

struct Evaluate {
    const ExprBindings& bindings;
    int depth;  // of the node being evaluated

    ExprResult<ComplexValue> sub(const ExprNode& node) const { return eval_at(node, bindings, depth + 1); }

    ExprResult<ComplexValue> operator()(const ExprNode::Num& n) const { return ComplexValue{n.value, 0.0}; }
    ExprResult<ComplexValue> operator()(const ExprNode::Ratio& r) const {
        return ComplexValue{r.numerator / r.denominator, 0.0};
    }
    ExprResult<ComplexValue> operator()(const ExprNode::Complex& c) const { return ComplexValue{c.re, c.im}; }

    ExprResult<ComplexValue> operator()(const ExprNode::Sym& s) const {
        const auto it = bindings.find(s.name);
        if (it == bindings.end()) return fail("no value for " + s.name);
        return ComplexValue{it->second, 0.0};
    }

    ExprResult<ComplexValue> operator()(const ExprNode::Sum& s) const {
        ComplexValue total{0.0, 0.0};
        for (const ExprNode& term : s.terms) {
            auto v = sub(term);
            if (!v) return v;
            total = complex_add(total, *v);
        }
        return total;
    }

    ExprResult<ComplexValue> operator()(const ExprNode::Product& p) const {
        ComplexValue total{1.0, 0.0};
        for (const ExprNode& factor : p.factors) {
            auto v = sub(factor);
            if (!v) return v;
            total = complex_mul(total, *v);
        }
        return total;
    }

    ExprResult<ComplexValue> operator()(const ExprNode::Power& p) const {
        // x^(1/3) of a non-negative x is its real cube root, where
        // pow(x, 0.333...) misses whole roots (64^(1/3) = 4, not
        // 3.9999999999999996).
        const auto* r = p.exponent().get_if<ExprNode::Ratio>();
        if (r != nullptr && r->denominator == 3 && (r->numerator == 1 || r->numerator == -1)) {
            auto base = sub(p.base());
            if (!base) return base;
            if (base->re >= 0 && base->im == 0) {
                const double root = std::cbrt(base->re);
                return ComplexValue{r->numerator == 1 ? root : 1.0 / root, 0.0};
            }
            return complex_pow(*base, {r->numerator / 3.0, 0.0});
        }
        auto base = sub(p.base());
        if (!base) return base;
        auto exponent = sub(p.exponent());
        if (!exponent) return exponent;
        return complex_pow(*base, *exponent);
    }

    // log(b^x) of a positive real b and a real x is x ln b, which stays finite
    // where b^x itself overflows or underflows (log(10^400) = 921.03...).
    ExprResult<ComplexValue> log_of_power(const ExprNode::Power& p) const {
        auto base = eval_at(p.base(), bindings, depth + 2);
        if (!base) return base;
        auto exponent = eval_at(p.exponent(), bindings, depth + 2);
        if (!exponent) return exponent;
        if (base->re > 0 && base->im == 0 && exponent->im == 0)
            return ComplexValue{exponent->re * kernel::log(base->re), 0.0};
        return complex_log(complex_pow(*base, *exponent));
    }

    ExprResult<ComplexValue> operator()(const ExprNode::Call& c) const {
        // The reader never builds a call without arguments.
        if (c.args.empty()) return fail("a function call without arguments");
        const ExprNode& arg = c.args.front();
        if (c.function == ExprFunction::log) {
            if (const auto* power = arg.get_if<ExprNode::Power>()) return log_of_power(*power);
        }
        auto z = sub(arg);
        if (!z) return z;
        return eval_function(c.function, *z);
    }
};

ExprResult<ComplexValue> eval_at(const ExprNode& node, const ExprBindings& bindings, int depth) {
    if (depth > max_expr_eval_depth) return fail("expression nested too deeply");
    return std::visit(Evaluate{bindings, depth}, node.data());
}

}  // namespace

ExprResult<ComplexValue> eval_formula(const ExprNode& node, const ExprBindings& bindings) {
    return eval_at(node, bindings, 1);
}

}  // namespace qo
