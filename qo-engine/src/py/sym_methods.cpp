// Methods of Expr and Poly values.
//
// Expr: has, subs, expand and as_expr are answered here; diff and evalf go
// through the sym module's functions "diff" and "N", integrate through
// integrate_call. Poly with rational
// coefficients answers all its methods exactly; a Poly with expression
// coefficients answers only degree, all_coeffs and as_expr.
#include <algorithm>
#include <limits>

#include "py/method_handlers.h"
#include "py/expr_values.h"
#include "py/method_names.h"
#include "pysym/integrate.h"
#include "qo/pysym/sym_module.h"
#include "sym/big_integer.h"
#include "qo/sym/expr.h"
#include "sym/work_charge.h"
#include "sym/poly.h"

namespace qo {

namespace {

// The variable is converted before the replacement, so when both halves are bad the variable's
// error is the one reported.
Result<Expr::Substitution> substitution(const PyValue& variable, const PyValue& replacement) {
    QO_TRY(std::string name, value_to_variable(variable));
    QO_TRY(Expr e, expr_operand(replacement));
    return Expr::Substitution{std::move(name), std::move(e)};
}

// Rational coefficients and values leave as Expr even when whole, so callers get exact symbolic
// values rather than Int or Float.
PyValue expr_value(const BigRational& q) { return PyValue::from_expr(Expr::rational(q)); }


// ---------------------------------------------------------------------------
// Expr methods

enum class ExprMethod { Has, Subs, Diff, Evalf, Expand, AsExpr, Integrate };

constexpr auto kExprMethods = name_table<ExprMethod>({
    {"has", ExprMethod::Has},
    {"subs", ExprMethod::Subs},
    {"diff", ExprMethod::Diff},
    {"evalf", ExprMethod::Evalf},
    {"expand", ExprMethod::Expand},
    {"as_expr", ExprMethod::AsExpr},
    {"integrate", ExprMethod::Integrate},
});

// Each target searched for is one walk over e, charged up front.
Result<PyValue> expr_has(const Expr& e, Args args) {
    // Arguments that are not Expr are skipped and not refused, so has(2) and has() both answer
    // False. The first hit returns at once, leaving later targets neither searched nor charged.
    for (const PyValue& a : args) {
        if (!a.is(Kind::Expr)) continue;
        if (!charge_work_steps(e.tree_size())) return fail(work_limit_error());
        if (Expr::has_symbol(e, a.expr())) return PyValue::from_bool(true);
    }
    return PyValue::from_bool(false);
}

// subs({x: 2, ...}) or subs(x, 2); the dict's entries are read in order.
Result<std::vector<Expr::Substitution>> substitution_list(Args args) {
    if (args.empty()) return fail(PyError::type(".subs() missing an argument"));
    std::vector<Expr::Substitution> list;
    // Two or more arguments are read as one pair and anything past the second is ignored. A Dict
    // is taken as a mapping only when it is the sole argument.
    if (args.size() >= 2) {
        QO_TRY(auto s, substitution(args[0], args[1]));
        list.push_back(std::move(s));
        return list;
    }
    if (!args[0].is(Kind::Dict)) return fail(PyError::type("subs() arguments"));
    DictObj& dict = args[0].dict();
    // Entries are copied so that the guard ends before any key or value is converted; the loop
    // below then works on the copy and does not depend on the dict. An empty Dict gives an empty
    // list, not an error.
    std::vector<std::pair<PyValue, PyValue>> entries;
    {
        ReadGuard guard(dict);
        entries = dict.entries;
    }
    for (const auto& [k, v] : entries) {
        QO_TRY(auto s, substitution(k, v));
        list.push_back(std::move(s));
    }
    return list;
}

// The receiver becomes the first argument, so e.diff(x, 2) runs as diff(e, x, 2) and argument
// checking is left to that function.
Result<PyValue> expr_diff(const PyValue& receiver, Args args) {
    ValueVec all;
    all.reserve(args.size() + 1);
    all.push_back(receiver);
    all.insert(all.end(), args.begin(), args.end());
    return call_sym_function("diff", all);
}

// Arguments are converted first, so a bad pair fails before any work is charged; the charge in
// turn comes before the tree is rebuilt.
Result<PyValue> expr_subs(const Expr& e, Args args) {
    QO_TRY(auto list, substitution_list(args));
    if (!charge_work_steps(e.tree_size())) return fail(work_limit_error());
    return PyValue::from_expr(Expr::subs(e, list));
}

// ---------------------------------------------------------------------------
// Poly methods

enum class PolyMethod { Diff, Integrate, Monic, SqfPart, SqfList, Degree, AsExpr, AllCoeffs, Eval };

constexpr auto kPolyMethods = name_table<PolyMethod>({
    {"diff", PolyMethod::Diff},
    {"integrate", PolyMethod::Integrate},
    {"monic", PolyMethod::Monic},
    {"sqf_part", PolyMethod::SqfPart},
    {"sqf_list", PolyMethod::SqfList},
    {"degree", PolyMethod::Degree},
    {"as_expr", PolyMethod::AsExpr},
    {"all_coeffs", PolyMethod::AllCoeffs},
    {"eval", PolyMethod::Eval},
});

// The degree is one less than the coefficient count: three coefficients give 2. The zero
// polynomial has no coefficients and gives Float minus infinity, which must be handled first or it
// would come out as -1.
PyValue poly_degree(size_t coefficient_count) {
    if (coefficient_count == 0) return PyValue::from_f64(-std::numeric_limits<double>::infinity());
    return PyValue::from_i64(static_cast<int64_t>(coefficient_count) - 1);
}

PyValue poly_all_coeffs(const Poly& p) {
    ValueVec out;
    for (const BigRational& c : Poly::all_coeffs(p)) out.push_back(expr_value(c));
    return PyValue::new_list(std::move(out));
}

// The result has the shape (constant, [(factor, multiplicity), ...]). The factors belong to this
// call's own result, so moving each polynomial out leaves p untouched.
PyValue poly_sqf_list(const Poly& p) {
    auto [constant, factors] = Poly::sqf_list(p);
    ValueVec items;
    items.reserve(factors.size());
    for (Poly::Factor& f : factors)
        items.push_back(PyValue::new_tuple(
            {PyValue::from_poly(std::move(f.poly)), PyValue::from_i64(static_cast<int64_t>(f.multiplicity))}));
    return PyValue::new_tuple({expr_value(constant), PyValue::new_list(std::move(items))});
}

// Bits of the exact value at x: the degree times the bits of x, plus those
// of the widest coefficient. Past kMaxExactValueBits the value is refused
// rather than built (a 4-million-bit point and degree 1000 would need half
// a gigabyte).
constexpr uint64_t kMaxExactValueBits = uint64_t{1} << 26;

bool exact_value_fits(const Poly& p, const BigRational& x) {
    // A constant or zero polynomial never multiplies by the point, so any point fits. Returning
    // here also keeps the size minus one below from wrapping on an empty list.
    if (p.coeffs.size() <= 1) return true;
    const uint64_t point_bits = std::max(bigint_bit_length(x.num()), bigint_bit_length(x.den()));
    uint64_t widest = 0;
    for (const BigRational& c : p.coeffs)
        widest = std::max({widest, bigint_bit_length(c.num()), bigint_bit_length(c.den())});
    const uint64_t degree = p.coeffs.size() - 1;
    // Dividing the bound avoids a product that could overflow. For 4,000,000 point bits the
    // quotient is 16, so degree 1000 is refused; a degree that passes keeps the product within the
    // bound, and the final sum can be formed.
    if (point_bits != 0 && degree > kMaxExactValueBits / point_bits) return false;
    return degree * point_bits + widest <= kMaxExactValueBits;
}

// Exact at a rational point (a Float point is never taken as one); in
// doubles by Horner's rule otherwise, without building any Expr.
Result<PyValue> poly_eval(const Poly& p, Args args) {
    if (args.empty()) return fail(PyError::type("eval() needs a point"));
    const PyValue& x = args[0];
    // A Float converts to an expression by its exact value, so without this test 2.0 would take
    // the exact path and return an Expr instead of a Float.
    if (!x.is(Kind::Float)) {
        if (auto e = x.to_expr(); e && e->is_rational()) {
            if (!exact_value_fits(p, e->as_rational())) return fail(PyError::unsupported("polynomial value too large"));
            return expr_value(Poly::eval_exact(p, e->as_rational()));
        }
    }
    QO_TRY(double point, x.to_f64());
    double r = 0.0;
    // coeffs[i] belongs to the power i, so the loop runs from the top down. With coefficients {1,
    // 2, 3} at 2.0, r goes 3, 8, 17. The test precedes the decrement, so the unsigned index stops
    // at 0 and an empty list yields 0.0.
    for (size_t i = p.coeffs.size(); i-- > 0;) r = r * point + p.coeffs[i].to_double();
    return PyValue::from_f64(r);
}

// Only eval reads args; the other methods ignore whatever was passed.
Result<PyValue> rational_poly_method(const PyValue& receiver, PolyMethod method, Args args) {
    const Poly& p = receiver.poly();
    switch (method) {
        case PolyMethod::Diff: return PyValue::from_poly(Poly::diff(p));
        case PolyMethod::Integrate: return PyValue::from_poly(Poly::integrate(p));
        case PolyMethod::Monic: return PyValue::from_poly(Poly::monic(p));
        case PolyMethod::SqfPart: return PyValue::from_poly(Poly::sqf_part(p));
        case PolyMethod::SqfList: return poly_sqf_list(p);
        case PolyMethod::Degree: return poly_degree(p.coeffs.size());
        case PolyMethod::AsExpr: return expr_result(Poly::as_expr(p));
        case PolyMethod::AllCoeffs: return poly_all_coeffs(p);
        case PolyMethod::Eval: return poly_eval(p, args);
    }
    return PyValue::none();
}

// Requires expr_coeffs to be set, which poly_call_method tests before calling. An unknown name
// leaves method empty, which equals no enumerator, so it ends in the same error as a known but
// unsupported one.
Result<PyValue> expr_coeffs_poly_method(const Poly& p, std::string_view name) {
    const std::vector<Expr>& coeffs = *p.expr_coeffs;
    auto method = kPolyMethods.find(name);
    if (method == PolyMethod::Degree) return PyValue::from_i64(static_cast<int64_t>(coeffs.size()) - 1);
    if (method == PolyMethod::AllCoeffs) {
        ValueVec out;
        // Walks from the last coefficient to the first, so stored {a, b, c} is returned as [c, b,
        // a].
        for (size_t i = coeffs.size(); i-- > 0;) out.push_back(PyValue::from_expr(coeffs[i]));
        return PyValue::new_list(std::move(out));
    }
    if (method == PolyMethod::AsExpr) return expr_result(Poly::as_expr(p));
    return fail(PyError::unsupported("method ." + std::string(name) + " of a polynomial with irrational coefficients"));
}

}  // namespace

Result<PyValue> expr_call_method(const PyValue& receiver, std::string_view name, Args args) {
    auto method = kExprMethods.find(name);
    if (!method) return fail(PyError::unsupported("expression method ." + std::string(name)));
    const Expr& e = receiver.expr();
    switch (*method) {
        case ExprMethod::Has: return expr_has(e, args);
        case ExprMethod::Subs: return expr_subs(e, args);
        case ExprMethod::Diff: return expr_diff(receiver, args);
        // The span views the receiver in place as a single argument; anything passed to evalf
        // itself is not read.
        case ExprMethod::Evalf: return call_sym_function("N", std::span<const PyValue>(&receiver, 1));
        case ExprMethod::Expand: {
            QO_TRY(Expr expanded, Expr::expand(e));
            return PyValue::from_expr(std::move(expanded));
        }
        case ExprMethod::AsExpr: return receiver;
        case ExprMethod::Integrate: return integrate_call(e, args);
    }
    return fail(PyError::unsupported("expression method ." + std::string(name)));
}

Result<PyValue> poly_call_method(const PyValue& receiver, std::string_view name, Args args) {
    const Poly& p = receiver.poly();
    // Expression coefficients must be split off first, because the rational methods work from
    // p.coeffs.
    if (p.expr_coeffs) return expr_coeffs_poly_method(p, name);
    auto method = kPolyMethods.find(name);
    if (!method) return fail(PyError::unsupported("polynomial method ." + std::string(name)));
    return rational_poly_method(receiver, *method, args);
}

}  // namespace qo
