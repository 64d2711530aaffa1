// The sym module's functions. Each reads its arguments with the value
// conversions, calls one symbolic operation and wraps the result.
//
//   call_sym_function -> function_kind_call | sym_sqrt | sym_diff | sym_poly
//                        | sym_sign | sym_prod | sym_n | sym_s
#include "qo/pysym/sym_module.h"

#include <cmath>
#include <deque>
#include <limits>

#include "qo/py/arith.h"
#include "py/expr_values.h"
#include "qo/py/iter.h"
#include "pysym/poly_coefficients.h"
#include "sym/diff.h"
#include "sym/work_charge.h"
#include "qo/symparse/maths_text.h"

namespace qo {

namespace {

using Args = std::span<const PyValue>;

// Runs before any other argument check in its callers, so an empty call reports the missing
// argument rather than a missing variable or generator. The name only feeds the error text.
Result<PyValue> first_argument(Args args, std::string_view name) {
    if (args.empty()) return fail(PyError::type("sympy." + std::string(name) + "() missing an argument"));
    return args[0];
}

Result<Expr> operand(Args args, std::string_view name) {
    QO_TRY(PyValue v, first_argument(args, name));
    return expr_operand(v);
}

// A lookup that has no value for any name, so an evaluation through it gets no number for a free
// symbol.
Expr::SymbolLookup no_symbols() {
    return [](const std::string&) { return std::optional<double>(); };
}

// ---------------------------------------------------------------------------
// diff

// An order argument as a count: truncated, NaN and negatives 0, saturating.
std::optional<uint64_t> order_of(const PyValue& v) {
    // A negative count becomes 0, which makes RepeatedDiff::run hand the expression back
    // undifferentiated.
    if (v.is(Kind::Int)) return v.as_int() < 0 ? 0 : static_cast<uint64_t>(v.as_int());
    // Only the sign of a big integer matters here; a positive one saturates to 2^64 - 1, and the
    // period shortcut in run is what can make such an order finish early.
    if (v.is(Kind::BigInt)) return v.to_expr()->as_rational().num() < 0 ? 0 : std::numeric_limits<uint64_t>::max();
    // An empty result is not an error: it tells sym_diff that this argument is not a count and
    // must be read as the next variable.
    if (!v.is(Kind::Float)) return std::nullopt;
    const double d = v.as_float();
    // NaN and negatives have to leave before the cast below, which is undefined for values outside
    // the uint64_t range. A fraction is cut, so 2.9 gives 2.
    if (std::isnan(d) || d < 0.0) return 0;
    // The constant is 2^64, the first double too large for uint64_t; infinity also stops here.
    if (d >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(d);
}

// The order-th derivative. A derivative that repeats an earlier one (zero,
// exp(x), the four-cycle of sin(x)) ends the loop early: the rest follows
// from the period, so a huge order costs no more than the cycle.
class RepeatedDiff {
public:
    // The budget is held by reference, so what one variable's derivatives use up is gone for the
    // variables after it in the same call.
    RepeatedDiff(std::string name, uint64_t& budget) : name_(std::move(name)), budget_(budget) {}

    // Keeps the latest expressions in window_, starting with e itself, and compares each new
    // derivative with them. Order 0 skips the loop and returns e unchanged.
    Result<Expr> run(Expr e, uint64_t order) {
        window_.clear();
        window_.push_back(e);
        for (uint64_t k = 1; k <= order; ++k) {
            const uint64_t before = budget_;
            auto d = diff_within(window_.back(), name_, budget_);
            // The drop in the budget is the number of nodes visited. It is charged before the
            // result is looked at, so a failed derivative is paid for too and the work limit error
            // takes precedence.
            if (!charge_work_steps(before - budget_)) return fail(work_limit_error());
            if (!d) return fail(PyError::unsupported("derivative too large"));
            for (size_t j = 0; j < window_.size(); ++j) {
                if (!Expr::eq(window_[j], *d)) continue;
                const uint64_t period = window_.size() - j;  // d_k equals the entry j
                // For sin(x) with order 10, derivative 4 equals entry 0 while the window holds
                // derivatives 0 to 3. The period is 4 and (10 - 4) % 4 = 2, so entry 2, -sin(x),
                // is the answer. The remainder is below the period, so the index stays inside the
                // window.
                return window_[j + (order - k) % period];
            }
            window_.push_back(std::move(*d));
            // Dropping the oldest entry keeps the window consecutive, which the period arithmetic
            // needs. Cycles longer than kWindow go unnoticed and the loop runs through the full
            // order.
            if (window_.size() > kWindow) window_.pop_front();
        }
        return window_.back();
    }

private:
    static constexpr size_t kWindow = 8;
    std::string name_;
    uint64_t& budget_;
    std::deque<Expr> window_;
};

Result<PyValue> sym_diff(Args args) {
    QO_TRY(Expr running, operand(args, "diff"));
    if (args.size() < 2) return fail(PyError::type("diff() needs a variable"));
    // One budget covers the whole call, across all variables and orders.
    uint64_t budget = kMaxDiffNodes;
    // The index advances in the body because a variable takes one or two arguments: diff(f, x, 2,
    // y) differentiates twice by x, then once by y.
    for (size_t i = 1; i < args.size();) {
        QO_TRY(std::string x, value_to_variable(args[i]));
        ++i;
        uint64_t order = 1;
        if (i < args.size()) {
            if (auto n = order_of(args[i])) {
                order = *n;
                ++i;
            }
        }
        RepeatedDiff repeated(std::move(x), budget);
        QO_TRY(running, repeated.run(std::move(running), order));
    }
    return PyValue::from_expr(std::move(running));
}

// ---------------------------------------------------------------------------
// Poly

Result<PyValue> poly_of_expr(const Expr& e, const std::string& gen) {
    // Two kinds of failure are kept apart: an error from the call is passed on as it is, while an
    // empty list becomes PolynomialError.
    QO_TRY(auto list, poly_coefficients(e, gen));
    if (!list) return fail(PyError::other("PolynomialError"));
    return PyValue::from_poly(poly_of_coefficients(std::move(*list), gen));
}

// A polynomial value keeps its rational coefficients under the new
// generator. One with expression coefficients has no rational ones to keep,
// so its expression is read again in the new generator instead of becoming
// the zero polynomial.
Result<PyValue> sym_poly(Args args) {
    QO_TRY(PyValue first, first_argument(args, "Poly"));
    if (args.size() < 2) return fail(PyError::unsupported("Poly without a generator"));
    QO_TRY(std::string gen, value_to_variable(args[1]));
    if (first.is(Kind::Poly) && !first.poly().expr_coeffs)
        return PyValue::from_poly(Poly::from_coeffs(first.poly().coeffs, std::move(gen)));
    QO_TRY(Expr e, expr_operand(first));
    return poly_of_expr(e, gen);
}

// ---------------------------------------------------------------------------
// sign, prod, N, S

Result<PyValue> sym_sign(Args args) {
    std::optional<Expr> e;
    if (!args.empty()) e = args[0].to_expr();
    if (!e) return fail(PyError::type("sign() of this value"));
    int s = 0;
    // A rational gives its sign exactly. Through a double, 1/10^400 would underflow to 0.0 and
    // lose its sign.
    if (e->is_rational()) {
        s = e->as_rational().sign();
    } else {
        // Charged before the evaluation, so an expression over the limit is refused without being
        // walked for its value.
        if (!charge_work_steps(e->tree_size())) return fail(work_limit_error());
        auto v = Expr::real_value(*e, no_symbols());
        if (!v) return fail(PyError::unsupported("sign"));
        s = *v > 0.0 ? 1 : (*v < 0.0 ? -1 : 0);
    }
    return PyValue::from_expr(Expr::integer(s));
}

Result<PyValue> sym_prod(Args args) {
    QO_TRY(PyValue first, first_argument(args, "prod"));
    QO_TRY(ValueVec items, collect_items(first));
    // The product starts from a symbolic 1, which is also the result for an empty collection.
    // Items are multiplied in from the left, and the first failing multiplication ends the call.
    PyValue acc = PyValue::from_expr(Expr::integer(1));
    for (const PyValue& item : items) {
        QO_TRY(acc, mul(acc, item));
    }
    return acc;
}

Result<PyValue> sym_n(Args args) {
    QO_TRY(PyValue first, first_argument(args, "N"));
    // Plain numbers convert directly, with no expression built and no work charged.
    if (first.is(Kind::Int) || first.is(Kind::Float)) {
        QO_TRY(double d, first.to_f64());
        return PyValue::from_f64(d);
    }
    QO_TRY(Expr e, expr_operand(first));
    if (!charge_work_steps(e.tree_size())) return fail(work_limit_error());
    auto v = Expr::real_value(e, no_symbols());
    if (v) return PyValue::from_f64(*v);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A failed evaluation is answered with NaN instead of an error: a complex one when the value
    // is not real, a real one for other failures.
    if (v.error() == RealValueFailure::NotReal) return PyValue::from_complex(nan, nan);
    return PyValue::from_f64(nan);
}

Result<PyValue> sym_s(Args args) {
    QO_TRY(PyValue first, first_argument(args, "S"));
    if (first.is(Kind::Str)) {
        auto e = parse_maths_text(first.str());
        if (!e) return fail(PyError::value(std::move(e).error()));
        return PyValue::from_expr(std::move(*e));
    }
    // Has to come before the conversion below, which would turn the polynomial into a plain
    // expression.
    if (first.is(Kind::Poly)) return first;
    QO_TRY(Expr e, expr_operand(first));
    return PyValue::from_expr(std::move(e));
}

}  // namespace

Result<PyValue> call_sym_function(std::string_view name, std::span<const PyValue> args) {
    // Names known to function_from_name are taken first, so the comparisons below only see the
    // rest. Such a function reads its first argument alone.
    if (auto kind = function_from_name(name)) {
        QO_TRY(Expr e, operand(args, name));
        return PyValue::from_expr(Expr::apply(*kind, std::move(e)));
    }
    if (name == "sqrt") {
        QO_TRY(Expr e, operand(args, name));
        return PyValue::from_expr(Expr::sqrt(std::move(e)));
    }
    if (name == "diff") return sym_diff(args);
    if (name == "Poly") return sym_poly(args);
    if (name == "sign") return sym_sign(args);
    if (name == "prod") return sym_prod(args);
    if (name == "N") return sym_n(args);
    if (name == "S") return sym_s(args);
    return fail(PyError::unsupported("sympy." + std::string(name)));
}

}  // namespace qo
