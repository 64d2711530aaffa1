// Exact antiderivatives of a narrow class of integrands. There is no search:
// a polynomial in the variable is integrated term by term, and every other
// term must be a constant times sin, cos or exp of a linear argument.
#include "pysym/integrate.h"

#include "py/expr_values.h"
#include "pysym/poly_coefficients.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

// Finds exact antiderivatives and reports an integrand outside its rules as unsupported. Arguments
// are taken left to right, each result becoming the next integrand; a tuple of three also
// substitutes its bounds. An integrand is first expanded and read whole as one coefficient list.
// Only when that yields no list is it split into terms, the polynomial ones being gathered and
// each other one going to the rule for sin, cos and exp. One term that fits neither fails the
// whole call, so no partial result gets out.
PyError non_polynomial() { return PyError::unsupported("integrate of a non-polynomial"); }

// The result refers either into e or to single, so both must outlive it. The caller supplies
// single because a local vector would be gone on return.
const std::vector<Expr>& items_or_self(const Expr& e, bool sum, std::vector<Expr>& single) {
    if (sum ? e.is_add() : e.is_mul()) return e.operands();
    single = {e};
    return single;
}

// The dependent factor as (kind, argument) when it is sin, cos or exp of
// something, or a power of E.
std::optional<std::pair<FunctionKind, Expr>> trig_exp_factor(const Expr& f) {
    if (f.is_function(FunctionKind::Sin) || f.is_function(FunctionKind::Cos) || f.is_function(FunctionKind::Exp))
        return std::pair{f.function_kind(), f.argument()};
    // Only base E qualifies. A power such as 2**x yields nothing, and the caller then fails the
    // term.
    if (f.is_pow() && Expr::eq(f.base(), Expr::e())) return std::pair{FunctionKind::Exp, f.exponent()};
    return std::nullopt;
}

// c*G(u)/b for one term c * f(a + b*x).
Result<Expr> integrate_trig_exp_term(const Expr& term, const std::string& x) {
    std::vector<Expr> single;
    const std::vector<Expr>& factors = items_or_self(term, false, single);
    std::vector<Expr> constant;
    std::optional<Expr> dependent;
    for (const Expr& f : factors) {
        if (!has_symbol_named(f, x)) {
            constant.push_back(f);
        } else {
            // A second factor containing x, as in x*sin(x), is outside the rule, which covers one
            // dependent factor only.
            if (dependent) return fail(non_polynomial());
            dependent = f;
        }
    }
    if (!dependent) return fail(non_polynomial());
    auto fu = trig_exp_factor(*dependent);
    if (!fu) return fail(non_polynomial());
    auto [kind, u] = std::move(*fu);
    QO_TRY(Expr expanded_u, Expr::expand(u));
    // The list is [a, b] for u = a + b*x. With 3*sin(2*x + 1) the constant is 3, the list [1, 2],
    // and the result 3*(-cos(2*x + 1))/2.
    QO_TRY(auto linear, poly_coefficients(expanded_u, x));
    // Exactly two entries means degree one at most, so sin(x**2) with its three is turned away.
    // Coefficient lists are not trimmed of zeros, so the slope is tested as well before it is used
    // as the divisor.
    if (!linear || linear->size() != 2 || (*linear)[1].is_zero()) return fail(non_polynomial());
    // Built on u as given; the expanded form serves only to read the slope.
    Expr g = kind == FunctionKind::Sin   ? Expr::neg(Expr::apply(FunctionKind::Cos, u))
             : kind == FunctionKind::Cos ? Expr::apply(FunctionKind::Sin, u)
                                         : Expr::apply(FunctionKind::Exp, u);
    Expr c = Expr::product(std::move(constant));
    return Expr::div(Expr::product({std::move(c), std::move(g)}), (*linear)[1]);
}

Result<std::string> variable_of(const PyValue& v) { return value_to_variable(v); }

// One definite step: F(upper) - F(lower) for the antiderivative F.
Result<Expr> definite_step(const Expr& running, const PyValue& bounds) {
    const ValueVec items = bounds.tuple().items;
    // The fixed indexes rely on integrate_call having checked for a tuple of three: variable,
    // lower bound, upper bound.
    QO_TRY(std::string x, variable_of(items[0]));
    QO_TRY(Expr lower, expr_operand(items[1]));
    QO_TRY(Expr upper, expr_operand(items[2]));
    QO_TRY(Expr f, Expr::integrate(running, x));
    // For x over (x, 1, 3), f is x**2/2 and the result 9/2 - 1/2 = 4. Both bounds go into the same
    // f, so its missing constant cancels.
    Expr at_upper = Expr::subs(f, {Substitution{x, std::move(upper)}});
    Expr at_lower = Expr::subs(f, {Substitution{x, std::move(lower)}});
    return Expr::sum({std::move(at_upper), Expr::neg(std::move(at_lower))});
}

}  // namespace

Expr coefficients_antiderivative(const std::vector<Expr>& coefficients, const std::string& name) {
    const Expr x = Expr::symbol(name);
    std::vector<Expr> terms;
    terms.reserve(coefficients.size());
    for (size_t i = 0; i < coefficients.size(); ++i) {
        // Entry i belongs to x**i, so i + 1 is both the new power and the divisor: [5, 4, 3] gives
        // 5*x + 2*x**2 + x**3.
        const auto k = static_cast<int64_t>(i + 1);
        Expr scaled = Expr::product({coefficients[i], Expr::rational(BigRational::from_ints(1, static_cast<uint64_t>(k)))});
        terms.push_back(Expr::product({std::move(scaled), Expr::pow(x, Expr::integer(k))}));
    }
    return Expr::sum(std::move(terms));
}

Result<Expr> Expr::integrate(const Expr& e, const std::string& name) {
    // Expanding first lets mixed products split into terms: 2*(x + sin(x)) becomes 2*x + 2*sin(x),
    // and each part then fits a rule.
    QO_TRY(const Expr expanded, expand(e));
    QO_TRY(auto whole, poly_coefficients(expanded, name));
    if (whole) return coefficients_antiderivative(*whole, name);
    std::vector<Expr> single;
    const std::vector<Expr>& terms = items_or_self(expanded, true, single);
    std::vector<Expr> polynomial_terms;
    std::vector<Expr> integrated;
    for (const Expr& t : terms) {
        QO_TRY(auto list, poly_coefficients(t, name));
        if (list) {
            polynomial_terms.push_back(t);
            continue;
        }
        QO_TRY(Expr r, integrate_trig_exp_term(t, name));
        integrated.push_back(std::move(r));
    }
    if (!polynomial_terms.empty()) {
        // The polynomial terms are read again as one sum so that equal degrees share an entry: a*x
        // and b*x give a + b at index 1.
        QO_TRY(auto list, poly_coefficients(sum(std::move(polynomial_terms)), name));
        if (!list) return fail(non_polynomial());
        integrated.push_back(coefficients_antiderivative(*list, name));
    }
    return sum(std::move(integrated));
}

Result<PyValue> integrate_call(const Expr& e, std::span<const PyValue> args) {
    if (args.empty()) return fail(PyError::unsupported("integrate without a variable"));
    Expr running = e;
    for (const PyValue& a : args) {
        // A tuple of any other length goes to variable_of like any other value.
        if (a.is(Kind::Tuple) && a.tuple().items.size() == 3) {
            QO_TRY(running, definite_step(running, a));
        } else {
            QO_TRY(std::string x, variable_of(a));
            QO_TRY(running, Expr::integrate(running, x));
        }
        // Operations such as sum, product and subs return plain expressions and cannot report a
        // failure, so the limit is checked here before the result feeds the next argument.
        if (work_limit_passed()) return fail(work_limit_error());
    }
    QO_TRY(Expr expanded, Expr::expand(running));
    return PyValue::from_expr(std::move(expanded));
}

}  // namespace qo
