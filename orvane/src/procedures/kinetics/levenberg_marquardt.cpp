// levenberg_marquardt over Function values, every step a runtime operation.
//
//   sum_of_squares(p0) -> damped phase: normal equations at p ->
//   attempts (damp diagonal, solve, trial point, feasible?, lower SSR?) ->
//   accept (lambda / 10) or reject (lambda * 10, stop above 1e20) ->
//   gauss_newton_polish
#include "procedures/kinetics/levenberg_marquardt.h"

#include <limits>
#include <utility>

#include "procedures/kinetics/normal_equations.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "qo/py/power.h"

namespace orvane {

namespace {

using qo::ValueVec;

// Fits three parameters by least squares with runtime Function and List values. The caller's model
// is evaluated once for each sum of squares and once for each set of normal equations, so every
// trial costs a full model call. The damped phase carries p, its sum of squares and lambda from
// step to step; A and g stay fixed while rejected attempts raise lambda. Normal exits all pass
// through gauss_newton_polish. Errors leave the fit at once, except Value errors from
// guarded_solve, which only mean that there is no step to try.
constexpr int kMaxOuterIterations = 2000;
constexpr int kMaxPolishSteps = 60;

// With r = y - f, the solution delta of A delta = g is added to p, not subtracted. Reversing the
// sign in residuals would send each step the wrong way.
struct NormalEquations {
    PyValue A;  // J'J, three Lists of three Floats
    PyValue g;  // J'r, three Floats
};

PyValue int_value(int64_t i) { return PyValue::from_i64(i); }

PyResult call1(const PyValue& f, const PyValue& arg) { return qo::call(f, std::span<const PyValue>(&arg, 1)); }

// model(p) split into exactly (f, J).
qo::Result<std::pair<PyValue, PyValue>> evaluate(const PyValue& model, const PyValue& p) {
    QO_TRY(const PyValue result, call1(model, p));
    QO_TRY(ValueVec parts, qo::collect_items(result));
    // This is a Value error too, but the fit absorbs those only from guarded_solve, so a model
    // with a malformed result ends the fit.
    if (parts.size() != 2) return qo::fail(qo::PyError::value("unpack"));
    return std::pair{std::move(parts[0]), std::move(parts[1])};
}

PyResult zip2(const PyValue& a, const PyValue& b) {
    const PyValue columns[] = {a, b};
    return qo::builtin_zip(columns);
}

// [y_k - f_k for (y_k, f_k) in zip(y, f)]
PyResult residuals(const PyValue& y, const PyValue& f) {
    // zip stops at the shorter list, so surplus observations or model values are ignored without
    // an error.
    QO_TRY(const PyValue pairs, zip2(y, f));
    QO_TRY(const ValueVec items, qo::collect_items(pairs));
    ValueVec r;
    r.reserve(items.size());
    for (const PyValue& pair : items) {
        QO_TRY(PyValue d, qo::sub(pair.tuple().items[0], pair.tuple().items[1]));
        r.push_back(std::move(d));
    }
    return PyValue::new_list(std::move(r));
}

// fsum of row[i] * row[j] over the rows of J.
PyResult gram_entry(const PyValue& J, int64_t i, int64_t j) {
    // J is walked afresh for each entry, so it must be iterable more than once, as a List is.
    // Symmetric entries are both computed; the native form does the same work in the same order.
    QO_TRY(qo::ValueIter rows, qo::iter(J));
    ValueVec products;
    while (auto row = rows.next()) {
        QO_TRY(const PyValue a, qo::get_item(*row, int_value(i)));
        QO_TRY(const PyValue b, qo::get_item(*row, int_value(j)));
        QO_TRY(PyValue product, qo::mul(a, b));
        products.push_back(std::move(product));
    }
    return qo::math_fsum(PyValue::new_list(std::move(products)));
}

// fsum of row[i] * r_k over zip(J, r).
PyResult gradient_entry(const PyValue& J, const PyValue& r, int64_t i) {
    QO_TRY(const PyValue pairs, zip2(J, r));
    QO_TRY(const ValueVec items, qo::collect_items(pairs));
    ValueVec products;
    products.reserve(items.size());
    for (const PyValue& pair : items) {
        QO_TRY(const PyValue a, qo::get_item(pair.tuple().items[0], int_value(i)));
        QO_TRY(PyValue product, qo::mul(a, pair.tuple().items[1]));
        products.push_back(std::move(product));
    }
    return qo::math_fsum(PyValue::new_list(std::move(products)));
}

qo::Result<NormalEquations> normal_equations(const PyValue& model, const PyValue& p, const PyValue& y) {
    // f and J come from a single model call at the same p, which keeps A and g consistent with
    // each other.
    QO_TRY(const auto fj, evaluate(model, p));
    QO_TRY(const PyValue r, residuals(y, fj.first));
    ValueVec rows;
    for (int64_t i = 0; i < 3; ++i) {
        ValueVec row;
        for (int64_t j = 0; j < 3; ++j) {
            QO_TRY(PyValue a, gram_entry(fj.second, i, j));
            row.push_back(std::move(a));
        }
        rows.push_back(PyValue::new_list(std::move(row)));
    }
    ValueVec g;
    for (int64_t i = 0; i < 3; ++i) {
        QO_TRY(PyValue gi, gradient_entry(fj.second, r, i));
        g.push_back(std::move(gi));
    }
    return NormalEquations{PyValue::new_list(std::move(rows)), PyValue::new_list(std::move(g))};
}

// sum((y_k - f_k) ** 2 for (y_k, f_k) in zip(y, model(p)[0])), exactly rounded.
PyValue make_sum_of_squares(PyValue model, PyValue y) {
    // The closure owns its model and y, and its one argument is the parameter vector. J is
    // computed along with f here but not used.
    return PyValue::new_function([model = std::move(model), y = std::move(y)](std::span<const PyValue> args) -> PyResult {
        QO_TRY(const auto fj, evaluate(model, args.empty() ? PyValue::none() : args[0]));
        QO_TRY(const PyValue pairs, zip2(y, fj.first));
        QO_TRY(const ValueVec items, qo::collect_items(pairs));
        ValueVec squares;
        squares.reserve(items.size());
        const PyValue two = int_value(2);
        for (const PyValue& pair : items) {
            QO_TRY(const PyValue d, qo::sub(pair.tuple().items[0], pair.tuple().items[1]));
            // For y_k = 5 and f_k = 3, d is 2 and the term is 4.
            QO_TRY(PyValue square, qo::pow(d, two));
            squares.push_back(std::move(square));
        }
        return qo::math_fsum(PyValue::new_list(std::move(squares)));
    });
}

PyResult larger(const PyValue& a, const PyValue& b) {
    const PyValue pair[] = {a, b};
    return qo::builtin_minmax(pair, true);
}

// [p_i + delta_i for i = 0, 1, 2]
PyResult step_to(const PyValue& p, const PyValue& delta) {
    ValueVec next;
    for (int64_t i = 0; i < 3; ++i) {
        // Reading by index lets p be any indexable value; the result is a new List, so the
        // caller's start vector is left untouched.
        QO_TRY(const PyValue pi, qo::get_item(p, int_value(i)));
        QO_TRY(const PyValue di, qo::get_item(delta, int_value(i)));
        QO_TRY(PyValue sum, qo::add(pi, di));
        next.push_back(std::move(sum));
    }
    return PyValue::new_list(std::move(next));
}

// max over i of |delta_i| / max(|base_i|, 1e-300)
PyResult relative_step(const PyValue& delta, const PyValue& base) {
    ValueVec ratios;
    // The floor keeps the division defined when a parameter is exactly 0. With delta (0.1, 0, -2)
    // and base (10, 5, 4) the ratios are 0.01, 0 and 0.5, and the result is 0.5.
    const PyValue floor = PyValue::from_f64(1e-300);
    for (int64_t i = 0; i < 3; ++i) {
        QO_TRY(const PyValue di, qo::get_item(delta, int_value(i)));
        QO_TRY(const PyValue size, qo::abs(di));
        QO_TRY(const PyValue bi, qo::get_item(base, int_value(i)));
        QO_TRY(const PyValue scale_abs, qo::abs(bi));
        QO_TRY(const PyValue scale, larger(scale_abs, floor));
        QO_TRY(PyValue ratio, qo::truediv(size, scale));
        ratios.push_back(std::move(ratio));
    }
    const PyValue list = PyValue::new_list(std::move(ratios));
    return qo::builtin_minmax(std::span<const PyValue>(&list, 1), true);
}

// A + diag(lambda * A_ii), a new matrix.
PyResult damped(const PyValue& A, const PyValue& lambda) {
    ValueVec rows;
    for (int64_t i = 0; i < 3; ++i) {
        QO_TRY(const PyValue a_row, qo::get_item(A, int_value(i)));
        ValueVec row;
        for (int64_t j = 0; j < 3; ++j) {
            QO_TRY(const PyValue a, qo::get_item(a_row, int_value(j)));
            PyValue d = PyValue::from_f64(0.0);
            if (qo::eq(int_value(i), int_value(j))) {
                QO_TRY(d, qo::mul(lambda, a));
            }
            QO_TRY(PyValue m, qo::add(a, d));
            row.push_back(std::move(m));
        }
        rows.push_back(PyValue::new_list(std::move(row)));
    }
    return PyValue::new_list(std::move(rows));
}

bool is_value_error(const qo::PyError& e) { return e.kind == qo::ErrorKind::Value; }

// Takes undamped steps without comparing sums of squares, so feasibility and the step size are the
// only guards. A failed solve or an infeasible trial returns the last p that was reached.
PyResult gauss_newton_polish(const PyValue& model, PyValue p, const PyValue& y, const PyValue& feasible) {
    // Starting at infinity keeps the stall test false for a finite first step.
    PyValue prev = PyValue::from_f64(std::numeric_limits<double>::infinity());
    for (int step = 0; step < kMaxPolishSteps; ++step) {
        QO_TRY(const NormalEquations ne, normal_equations(model, p, y));
        PyValue delta;
        if (auto solved = guarded_solve(delta, ne.A, ne.g); !solved) {
            if (is_value_error(solved.error())) return p;
            return qo::fail(std::move(solved).error());
        }
        QO_TRY(PyValue p_new, step_to(p, delta));
        QO_TRY(const PyValue allowed, call1(feasible, p_new));
        if (!allowed.truthy()) return p;
        QO_TRY(PyValue rel, relative_step(delta, p_new));
        // The step is stored before the two stopping tests, so the last step is kept even when it
        // stalls: after 2e-16, a step of 3e-16 is taken and then ends the loop.
        p = std::move(p_new);
        QO_TRY(const bool tiny, qo::lt(rel, PyValue::from_f64(1e-16)));
        if (tiny) return p;
        QO_TRY(const bool stalled, qo::le(prev, rel));
        if (stalled) return p;
        prev = std::move(rel);
    }
    return p;
}

}  // namespace

PyResult levenberg_marquardt(PyValue model, PyValue p0, PyValue y, PyValue feasible) {
    const PyValue sum_of_squares = make_sum_of_squares(model, y);
    PyValue lambda = PyValue::from_f64(0.001);
    QO_TRY(PyValue ssr, call1(sum_of_squares, p0));
    PyValue p = std::move(p0);
    for (int outer = 0; outer < kMaxOuterIterations; ++outer) {
        // Computed once per accepted p. Each retry damps this undamped A anew, so damping never
        // accumulates in the matrix.
        QO_TRY(const NormalEquations ne, normal_equations(model, p, y));
        for (;;) {
            QO_TRY(const PyValue M, damped(ne.A, lambda));
            PyValue delta;
            if (auto solved = guarded_solve(delta, M, ne.g); !solved) {
                if (!is_value_error(solved.error())) return qo::fail(std::move(solved).error());
                // None marks an attempt without a step. p_new then stays default-built and must
                // test false, which leads straight to the rejection below.
                delta = PyValue::none();
            }
            PyValue p_new;
            if (delta.truthy()) {
                QO_TRY(p_new, step_to(p, delta));
            }
            bool accepted = false;
            PyValue ssr_new;
            if (p_new.truthy()) {
                // Feasibility comes before the sum of squares so that the model is not evaluated
                // at a rejected trial point.
                QO_TRY(const PyValue allowed, call1(feasible, p_new));
                if (allowed.truthy()) {
                    QO_TRY(ssr_new, call1(sum_of_squares, p_new));
                    // Only a strictly lower sum is accepted; an equal or NaN sum counts as a
                    // rejection.
                    QO_TRY(accepted, qo::lt(ssr_new, ssr));
                }
            }
            if (!accepted) {
                QO_TRY(lambda, qo::mul(lambda, int_value(10)));
                // This bounds the inner loop: from 0.001, about 24 rejections in a row carry
                // lambda past 1e20.
                QO_TRY(const bool hopeless, qo::lt(PyValue::from_f64(1e20), lambda));
                if (hopeless) return gauss_newton_polish(model, std::move(p), y, feasible);
                continue;
            }
            // The step is measured against the old p, so this must run before p is replaced. The
            // polish measures against the new one.
            QO_TRY(const PyValue rel, relative_step(delta, p));
            QO_TRY(const bool converged, qo::lt(rel, PyValue::from_f64(1e-15)));
            p = std::move(p_new);
            ssr = std::move(ssr_new);
            QO_TRY(const PyValue lowered, qo::truediv(lambda, int_value(10)));
            // The floor keeps lambda above 0; from 0, multiplying by 10 could never raise it
            // again.
            QO_TRY(lambda, larger(lowered, PyValue::from_f64(1e-15)));
            if (converged) return gauss_newton_polish(model, std::move(p), y, feasible);
            break;
        }
    }
    // Reached after 2000 accepted steps, since each outer iteration either accepts one step or
    // returns.
    return gauss_newton_polish(model, std::move(p), y, feasible);
}

}  // namespace orvane
