// Plain real evaluation of an expression tree. Recursion follows the tree,
// whose depth the JSON reader bounds (see expr_node.cpp).
#include <cmath>
#include <limits>

#include "core/math_kernels.h"
#include "expr/expr_node.h"

namespace qo {

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

double apply(ExprFunction f, double x) {
    switch (f) {
    case ExprFunction::sin: return std::sin(x);
    case ExprFunction::cos: return std::cos(x);
    case ExprFunction::tan: return std::tan(x);
    case ExprFunction::asin: return std::asin(x);
    case ExprFunction::acos: return std::acos(x);
    case ExprFunction::atan: return std::atan(x);
    case ExprFunction::exp: return kernel::exp(x);
    case ExprFunction::expm1: return kernel::expm1(x);
    case ExprFunction::log: return kernel::log(x);
    case ExprFunction::log1p: return kernel::log1p(x);
    case ExprFunction::Abs: return std::fabs(x);
    case ExprFunction::sinh: return kernel::sinh(x);
    case ExprFunction::cosh: return kernel::cosh(x);
    case ExprFunction::tanh: return kernel::tanh(x);
    case ExprFunction::LambertW:
    case ExprFunction::LambertWLower: break;
    }
    return not_a_number;
}

struct Evaluate {
    const ExprBindings& bindings;

    ExprResult<double> operator()(const ExprNode::Num& n) const { return n.value; }
    ExprResult<double> operator()(const ExprNode::Ratio& r) const { return r.numerator / r.denominator; }
    // A literal off the real line has no real value, like sqrt(-1) in C.
    ExprResult<double> operator()(const ExprNode::Complex& c) const { return c.im == 0 ? c.re : not_a_number; }

    ExprResult<double> operator()(const ExprNode::Sym& s) const {
        const auto it = bindings.find(s.name);
        if (it == bindings.end()) return fail("no value for " + s.name);
        return it->second;
    }

    ExprResult<double> operator()(const ExprNode::Sum& s) const {
        double total = 0.0;
        for (const ExprNode& term : s.terms) {
            auto v = term.eval(bindings);
            if (!v) return v;
            total += *v;
        }
        return total;
    }

    ExprResult<double> operator()(const ExprNode::Product& p) const {
        double total = 1.0;
        for (const ExprNode& factor : p.factors) {
            auto v = factor.eval(bindings);
            if (!v) return v;
            total *= *v;
        }
        return total;
    }

    ExprResult<double> operator()(const ExprNode::Power& p) const {
        auto base = p.base().eval(bindings);
        if (!base) return base;
        auto exponent = p.exponent().eval(bindings);
        if (!exponent) return exponent;
        return kernel::pow(*base, *exponent);
    }

    ExprResult<double> operator()(const ExprNode::Call& c) const {
        if (c.function == ExprFunction::LambertW || c.function == ExprFunction::LambertWLower)
            return fail("LambertW needs the complex formula evaluator");
        if (c.args.empty()) return not_a_number;
        auto x = c.args.front().eval(bindings);
        if (!x) return x;
        return apply(c.function, *x);
    }
};

}  // namespace

ExprResult<double> ExprNode::eval(const ExprBindings& bindings) const { return std::visit(Evaluate{bindings}, data_); }

}  // namespace qo
