// Exact derivatives, built only through the canonical constructors: the sum
// and product rules, the power rule (with the logarithmic form when the
// exponent depends on the variable) and the chain rule through a table of
// outer derivatives.
#include "sym/diff.h"

#include <limits>

namespace qo {

namespace {

Expr zero() { return Expr::integer(0); }
Expr one() { return Expr::integer(1); }
// The denominator is unsigned, so a negative value carries its sign in n, as in rational(-1, 2).
Expr rational(int64_t n, uint64_t d) { return Expr::rational(BigRational::from_ints(n, d)); }

// f'(u) of a function of kind k.
Expr outer_derivative(FunctionKind k, const Expr& u) {
    using Fn = FunctionKind;
    // Builds another function of the same argument u. The factor u' is not included in this table;
    // d_function multiplies it in.
    auto f = [&u](Fn kind) { return Expr::apply(kind, u); };
    switch (k) {
        case Fn::Sin: return f(Fn::Cos);
        case Fn::Cos: return Expr::neg(f(Fn::Sin));
        case Fn::Tan: return Expr::add(one(), Expr::pow(f(Fn::Tan), Expr::integer(2)));
        case Fn::Sec: return Expr::mul(f(Fn::Sec), f(Fn::Tan));
        case Fn::Csc: return Expr::neg(Expr::mul(f(Fn::Cot), f(Fn::Csc)));
        case Fn::Cot: return Expr::neg(Expr::add(one(), Expr::pow(f(Fn::Cot), Expr::integer(2))));
        // This is 1/sqrt(1 - u^2), written as a power with exponent -1/2.
        case Fn::Asin: return Expr::pow(Expr::sub(one(), Expr::pow(u, Expr::integer(2))), rational(-1, 2));
        case Fn::Acos: return Expr::neg(Expr::pow(Expr::sub(one(), Expr::pow(u, Expr::integer(2))), rational(-1, 2)));
        case Fn::Atan: return Expr::pow(Expr::add(one(), Expr::pow(u, Expr::integer(2))), Expr::integer(-1));
        case Fn::Sinh: return f(Fn::Cosh);
        case Fn::Cosh: return f(Fn::Sinh);
        case Fn::Tanh: return Expr::sub(one(), Expr::pow(f(Fn::Tanh), Expr::integer(2)));
        case Fn::Exp: return f(Fn::Exp);
        case Fn::Log: return Expr::pow(u, Expr::integer(-1));
        // The derivative of |u| is expressed as u/|u|.
        case Fn::Abs: return Expr::mul(u, Expr::pow(f(Fn::Abs), Expr::integer(-1)));
    }
    return zero();
}

// Walks an expression recursively and returns its derivative by name_. Both members are
// references, so the name and the budget must outlive the object; diff_within creates one for a
// single call.
class Differentiator {
public:
    Differentiator(const std::string& name, uint64_t& budget) : name_(name), budget_(budget) {}

    std::optional<Expr> d(const Expr& e) {
        // Each visited node costs one unit. Running out is the only source of an empty result, and
        // every rule below passes it straight up, so no partial derivative gets out.
        if (budget_ == 0) return std::nullopt;
        --budget_;
        switch (e.variant()) {
            case Expr::Variant::Rational:
            case Expr::Variant::Pi:
            case Expr::Variant::E: return zero();
            // A symbol other than name_ is treated as a constant.
            case Expr::Variant::Symbol: return e.symbol_name() == name_ ? one() : zero();
            case Expr::Variant::Add: return d_sum(e);
            case Expr::Variant::Mul: return d_product(e);
            case Expr::Variant::Pow: return d_power(e);
            case Expr::Variant::Function: return d_function(e);
            case Expr::Variant::ComplexInfinity:
            case Expr::Variant::NaN: return Expr::nan();
        }
        return zero();
    }

private:
    std::optional<Expr> d_sum(const Expr& e) {
        std::vector<Expr> terms;
        terms.reserve(e.terms().size());
        for (const Expr& t : e.terms()) {
            auto dt = d(t);
            if (!dt) return std::nullopt;
            terms.push_back(std::move(*dt));
        }
        return Expr::sum(std::move(terms));
    }

    // Product rule: one term per factor whose derivative is not zero, the
    // other factors in stored order followed by that derivative.
    std::optional<Expr> d_product(const Expr& e) {
        const std::vector<Expr>& fs = e.factors();
        std::vector<Expr> terms;
        for (size_t j = 0; j < fs.size(); ++j) {
            auto dj = d(fs[j]);
            if (!dj) return std::nullopt;
            if (dj->is_zero()) continue;
            std::vector<Expr> factors;
            factors.reserve(fs.size());
            for (size_t i = 0; i < fs.size(); ++i)
                if (i != j) factors.push_back(fs[i]);
            // For factors stored as x, sin(x) this yields the terms sin(x)*1 and x*cos(x), which
            // are then summed.
            factors.push_back(std::move(*dj));
            terms.push_back(Expr::product(std::move(factors)));
        }
        return Expr::sum(std::move(terms));
    }

    std::optional<Expr> d_power(const Expr& e) {
        const Expr& b = e.base();
        const Expr& x = e.exponent();
        // Base and exponent are both differentiated before a rule is chosen, so both are charged
        // to the budget even when the exponent is constant.
        auto db = d(b);
        if (!db) return std::nullopt;
        auto dx = d(x);
        if (!dx) return std::nullopt;
        // With a constant exponent the power rule x * b^(x-1) * b' is enough, and no logarithm of
        // the base enters the result: the cube of y gives 3 * y^2 * 1. Here x is the exponent, not
        // the variable of differentiation.
        if (dx->is_zero())
            return Expr::product({x, Expr::pow(b, Expr::sum({x, Expr::neg(one())})), std::move(*db)});
        // The general case is b^x * (x' * log(b) + x * b' / b). For 2^y the second part has b' =
        // 0, which leaves 2^y * log(2).
        Expr s = Expr::sum({Expr::product({std::move(*dx), Expr::apply(FunctionKind::Log, b)}),
                            Expr::div(Expr::product({x, std::move(*db)}), b)});
        return Expr::product({Expr::pow(b, x), std::move(s)});
    }

    std::optional<Expr> d_function(const Expr& e) {
        const Expr& u = e.argument();
        auto du = d(u);
        if (!du) return std::nullopt;
        // A constant argument ends here, before the outer derivative is built.
        if (du->is_zero()) return zero();
        // Chain rule: sin(y^2) gives cos(y^2) times the derivative of y^2.
        return Expr::product({outer_derivative(e.function_kind(), u), std::move(*du)});
    }

    const std::string& name_;
    uint64_t& budget_;
};

}  // namespace

// The budget is both input and output: on return it holds what is left, and RepeatedDiff::run uses
// the difference to charge the work.
std::optional<Expr> diff_within(const Expr& e, const std::string& name, uint64_t& budget) {
    return Differentiator(name, budget).d(e);
}

Expr Expr::diff(const Expr& e, const std::string& name) {
    uint64_t unlimited = std::numeric_limits<uint64_t>::max();
    // Dereferencing without a check relies on the budget being the only cause of an empty result;
    // 2^64 - 1 node visits are out of reach for an expression held in memory.
    return *diff_within(e, name, unlimited);
}

}  // namespace qo
