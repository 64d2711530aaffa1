// The exact rational simplex: its edge cases, and its agreement with the
// same algorithm written step by step on Fraction values (result and work
// count) over random programmes.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "procedures/models/simplex_lp.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/work_limit.h"

namespace {

using namespace ecology_test;
using namespace orvane;
using qo::ValueVec;

// Entries are runtime integers, not floats, so the tableau can start from exact values.
PyValue int_row(std::initializer_list<int64_t> xs) {
    std::vector<PyValue> items;
    for (int64_t x : xs) items.push_back(PyValue::from_i64(x));
    return PyValue::new_list(std::move(items));
}

PyValue rows(std::initializer_list<PyValue> rs) { return PyValue::new_list(std::vector<PyValue>(rs)); }

// Builds n/d as a runtime Fraction. The result is unwrapped without a check, so d must not be
// zero.
PyValue frac(int64_t n, int64_t d = 1) {
    const PyValue parts[] = {PyValue::from_i64(n), PyValue::from_i64(d)};
    return *qo::builtin_fraction(parts);
}

// The step-by-step solver fails with this same text without the "refused: " prefix, so both
// solvers have to keep the wording in step for their outcomes to compare equal.
const char* kInfeasible = "refused: no flux distribution satisfies the steady state and the bounds (infeasible)";

TEST(ModelsSimplex, Cases) {
    expect_cases({
        // max x0 + x1 with x0 + x1 + s = 4, x0 + t = 3
        {"small programme", [] {
             // x0 is capped at 3, but x1 can supply the rest of the 4, so the bound of the first
             // row is reached.
             return simplex_lp(rows({int_row({1, 1, 1, 0}), int_row({1, 0, 0, 1})}), int_row({4, 3}),
                               int_row({1, 1, 0, 0}));
         },
         "Fraction(4, 1)"},
        {"negative right-hand side", [] {
             // The first constraint of the previous case multiplied by -1. The optimum must not
             // change when a right-hand side starts out negative.
             return simplex_lp(rows({int_row({-1, -1, -1, 0}), int_row({1, 0, 0, 1})}), int_row({-4, 3}),
                               int_row({1, 1, 0, 0}));
         },
         "Fraction(4, 1)"},
        {"a row given twice", [] {
             // The repeated row leaves one artificial variable in the basis with value 0 and no
             // original column to replace it, and this must not count as infeasible.
             return simplex_lp(rows({int_row({1, 1, 1, 0}), int_row({1, 1, 1, 0}), int_row({1, 0, 0, 1})}),
                               int_row({4, 4, 3}), int_row({1, 1, 0, 0}));
         },
         "Fraction(4, 1)"},
        {"degenerate vertex", [] {
             // The right-hand side of 0 makes the first ratio 0/1, so a pivot moves nowhere. The
             // solver still has to go on to x0 = x1 = 2.
             return simplex_lp(rows({int_row({1, -1, 1, 0, 0}), int_row({1, 0, 0, 1, 0}), int_row({0, 1, 0, 0, 1})}),
                               int_row({0, 2, 2}), int_row({1, 1, 0, 0, 0}));
         },
         "Fraction(4, 1)"},
        {"fraction costs stay exact", [] {
             // 3*x0 + x1 = 1 gives x0 = 1/3, which no double can hold exactly.
             return simplex_lp(rows({int_row({3, 1})}), int_row({1}),
                               PyValue::new_list({frac(1), frac(0)}));
         },
         "Fraction(1, 3)"},
        {"infeasible", [] { return simplex_lp(rows({int_row({1, 1})}), int_row({-1}), int_row({1, 0})); },
         kInfeasible},
        {"unbounded", [] {
             // The constraint only ties x0 to x1, so both can grow together without end.
             return simplex_lp(rows({int_row({1, -1})}), int_row({0}), int_row({1, 0}));
         },
         "refused: the objective is unbounded"},
        {"a free column with a positive cost", [] {
             // Column 1 is zero in each row, so nothing limits it and the ratio test has no
             // candidate.
             return simplex_lp(rows({int_row({1, 0})}), int_row({1}), int_row({0, 1}));
         },
         "refused: the objective is unbounded"},
    });
}

// ---------------------------------------------------------------------------
// The algorithm on Fraction values, one runtime operation per step.

struct Reference {
    // m counts the constraints, n the original variables, and N = n + m also includes one
    // artificial variable per constraint.
    size_t m, n, N;
    // The tableau has m rows of N + 1 entries: the original columns, the artificial columns, then
    // the right-hand side at index N.
    std::vector<ValueVec> T;
    // basis[i] is the column whose variable is basic in row i. That column is 1 in row i and 0 in
    // the other rows, and the value of the variable is T[i][N].
    std::vector<int64_t> basis;

    // Brings column s into the basis in row r. T[r][s] must not be zero; it may be negative only
    // where the right-hand side of row r is 0, as otherwise that side would turn negative.
    qo::Status pivot(size_t r, size_t s) {
        const PyValue p = T[r][s];
        ValueVec pivot_row;
        for (const PyValue& x : T[r]) {
            QO_TRY(PyValue q, qo::truediv(x, p));
            pivot_row.push_back(q);
        }
        T[r] = pivot_row;
        for (size_t i = 0; i < m; ++i) {
            // A zero factor leaves the row as it is. Running the arithmetic anyway would give the
            // same values but could change the step count, which the comparison test also checks.
            if (i == r || qo::eq(T[i][s], PyValue::from_i64(0))) continue;
            const PyValue f = T[i][s];
            ValueVec row;
            for (size_t k = 0; k <= N; ++k) {
                QO_TRY(PyValue prod, qo::mul(f, T[r][k]));
                QO_TRY(PyValue d, qo::sub(T[i][k], prod));
                row.push_back(d);
            }
            T[i] = row;
        }
        basis[r] = static_cast<int64_t>(s);
        return {};
    }

    // Maximises the given cost from the current basis, pivoting until no allowed column can
    // improve it. The tableau must already describe a feasible basis. Both phases use this loop
    // and differ in the cost vector and in the columns that allowed admits.
    template <class Allowed>
    qo::Status iterate(const ValueVec& cost, Allowed allowed) {
        for (;;) {
            ValueVec d;
            // The reduced cost d_j = cost_j - sum of cost_basis(i)*T[i][j] is worked out afresh in
            // each round and for all N columns, including those that may not enter.
            for (size_t j = 0; j < N; ++j) {
                PyValue s = PyValue::from_i64(0);
                for (size_t i = 0; i < m; ++i) {
                    QO_TRY(PyValue prod, qo::mul(cost[static_cast<size_t>(basis[i])], T[i][j]));
                    QO_TRY(s, qo::add(s, prod));
                }
                QO_TRY(PyValue dj, qo::sub(cost[j], s));
                d.push_back(dj);
            }
            std::optional<size_t> q;
            // Takes the lowest-numbered improving column, not the one with the largest gain.
            // Together with the tie-break below this is Bland's rule, which keeps degenerate
            // programmes from cycling.
            for (size_t j = 0; j < N && !q; ++j) {
                QO_TRY(bool ok, allowed(j));
                if (!ok) continue;
                QO_TRY(bool positive, qo::lt(PyValue::from_i64(0), d[j]));
                if (positive) q = j;
            }
            if (!q) return {};
            ValueVec candidates;
            for (size_t i = 0; i < m; ++i) {
                // Only rows with a positive entry limit the entering variable; in the others the
                // basic variable stays put or grows.
                QO_TRY(bool positive, qo::lt(PyValue::from_i64(0), T[i][*q]));
                if (!positive) continue;
                QO_TRY(PyValue ratio, qo::truediv(T[i][N], T[i][*q]));
                // Tuples compare from left to right, so equal ratios are decided by the smaller
                // basis column. Basis columns are distinct, so the row index never decides; it is
                // carried along to find the pivot row.
                candidates.push_back(PyValue::new_tuple(
                    {ratio, PyValue::from_i64(basis[i]), PyValue::from_i64(static_cast<int64_t>(i))}));
            }
            if (candidates.empty()) return qo::fail(qo::PyError::value("the objective is unbounded"));
            const PyValue list = PyValue::new_list(candidates);
            QO_TRY(PyValue best, qo::builtin_minmax(std::span<const PyValue>(&list, 1), false));
            QO_CHECK(pivot(static_cast<size_t>(best.tuple().items[2].as_int()), *q));
        }
    }
};

// Solves max c*x with A*x = b and x >= 0 in two phases. The first looks for a feasible basis by
// driving the artificial variables to zero, and the second optimises the real cost from there. A
// needs at least one row, and its first row sets the column count.
PyResult reference_lp(const PyValue& A, const PyValue& b, const PyValue& c) {
    Reference lp;
    lp.m = A.list().items.size();
    lp.n = A.list().items[0].list().items.size();
    lp.N = lp.n + lp.m;
    for (size_t i = 0; i < lp.m; ++i) {
        ValueVec row;
        for (const PyValue& x : A.list().items[i].list().items) {
            // Integers become Fractions first, because dividing two runtime integers would
            // otherwise give a float and lose exactness.
            QO_TRY(PyValue f, qo::builtin_fraction(std::span<const PyValue>(&x, 1)));
            row.push_back(f);
        }
        QO_TRY(PyValue bi, qo::builtin_fraction(std::span<const PyValue>(&b.list().items[i], 1)));
        QO_TRY(bool negative, qo::lt(bi, PyValue::from_i64(0)));
        // The starting basis gives each artificial variable the value bi, which must not be
        // negative. A row such as -x0 - x1 - s = -4 therefore becomes x0 + x1 + s = 4.
        if (negative) {
            for (PyValue& x : row) x = *qo::neg(x);
            bi = *qo::neg(bi);
        }
        // The identity part is added after the sign change, so each artificial column keeps its +1
        // and is basic from the start.
        for (size_t k = 0; k < lp.m; ++k) row.push_back(frac(k == i ? 1 : 0));
        row.push_back(bi);
        lp.T.push_back(row);
        lp.basis.push_back(static_cast<int64_t>(lp.n + i));
    }
    ValueVec phase_one;
    // A cost of -1 on each artificial variable makes the maximum 0 exactly when all of them can
    // vanish. The objective cannot exceed 0, so this phase is never unbounded.
    for (size_t j = 0; j < lp.N; ++j) phase_one.push_back(frac(j < lp.n ? 0 : -1));
    QO_CHECK(lp.iterate(phase_one, [](size_t) -> qo::Result<bool> { return true; }));
    const PyValue n = PyValue::from_i64(static_cast<int64_t>(lp.n));
    PyValue total = PyValue::from_i64(0);
    for (size_t i = 0; i < lp.m; ++i) {
        // Columns from n upwards are artificial. The test runs as a runtime comparison, like the
        // other steps, so that the work counts can be compared.
        QO_TRY(bool artificial, qo::le(n, PyValue::from_i64(lp.basis[i])));
        if (!artificial) continue;
        QO_TRY(total, qo::add(total, lp.T[i][lp.N]));
    }
    // Any remainder means the constraints cannot all hold. For x0 + x1 = -1 the negated row is -x0
    // - x1 = 1, no column improves, and the artificial variable stays at 1.
    if (!qo::eq(total, PyValue::from_i64(0)))
        return qo::fail(qo::PyError::value("no flux distribution satisfies the steady state and the bounds (infeasible)"));
    // Artificial variables still basic here have value 0, so a pivot on any non-zero entry, even a
    // negative one, keeps the solution feasible. If the row has no such entry it is redundant; the
    // artificial variable stays, and later pivots leave that row alone because its factor is
    // always 0.
    for (size_t i = 0; i < lp.m; ++i) {
        QO_TRY(bool artificial, qo::le(n, PyValue::from_i64(lp.basis[i])));
        if (!artificial) continue;
        for (size_t j = 0; j < lp.n; ++j) {
            if (qo::eq(lp.T[i][j], PyValue::from_i64(0))) continue;
            QO_CHECK(lp.pivot(i, j));
            break;
        }
    }
    ValueVec phase_two;
    for (const PyValue& cj : c.list().items) phase_two.push_back(*qo::builtin_fraction(std::span<const PyValue>(&cj, 1)));
    for (size_t i = 0; i < lp.m; ++i) phase_two.push_back(frac(0));
    // Admitting only columns below n keeps artificial variables from re-entering, where they would
    // let a constraint be broken.
    QO_CHECK(lp.iterate(phase_two, [&](size_t j) { return qo::lt(PyValue::from_i64(static_cast<int64_t>(j)), n); }));
    // Variables outside the basis are zero, so only the basic ones are filled in from the
    // right-hand side.
    ValueVec x(lp.N, frac(0));
    for (size_t i = 0; i < lp.m; ++i) x[static_cast<size_t>(lp.basis[i])] = lp.T[i][lp.N];
    PyValue value = PyValue::from_i64(0);
    for (size_t j = 0; j < lp.n; ++j) {
        QO_TRY(PyValue term, qo::mul(c.list().items[j], x[j]));
        QO_TRY(value, qo::add(value, term));
    }
    return value;
}

TEST(ModelsSimplex, MatchesStepByStepFractions) {
    // The fixed seed repeats the same random sequence on each run, so a reported trial number can
    // be reproduced.
    std::mt19937_64 rng(3);
    int solved = 0, refused = 0;
    for (int trial = 0; trial < 80; ++trial) {
        const size_t m = 1 + rng() % 5;
        const size_t n = 1 + rng() % 7;
        std::vector<PyValue> A;
        for (size_t i = 0; i < m; ++i) {
            std::vector<PyValue> row;
            for (size_t j = 0; j < n; ++j)
                row.push_back(rng() % 3 == 0 ? PyValue::from_i64(0) : PyValue::from_i64(static_cast<int64_t>(rng() % 7) - 3));
            A.push_back(PyValue::new_list(row));
        }
        // Half the programmes are feasible by construction: b = A x0, x0 >= 0.
        std::vector<int64_t> x0(n);
        for (int64_t& x : x0) x = static_cast<int64_t>(rng() % 4);
        std::vector<PyValue> b, c;
        for (size_t i = 0; i < m; ++i) {
            int64_t bi = 0;
            for (size_t j = 0; j < n; ++j) bi += A[i].list().items[j].as_int() * x0[j];
            // Even trials use the feasible right-hand side; odd ones draw a fraction with
            // numerator -3 to 5 and denominator 1 to 3, which is often infeasible.
            b.push_back(trial % 2 == 0 ? frac(bi) : frac(static_cast<int64_t>(rng() % 9) - 3, 1 + static_cast<int64_t>(rng() % 3)));
        }
        for (size_t j = 0; j < n; ++j) c.push_back(frac(static_cast<int64_t>(rng() % 7) - 2, 1 + static_cast<int64_t>(rng() % 2)));
        const PyValue a_value = PyValue::new_list(A), b_value = PyValue::new_list(b), c_value = PyValue::new_list(c);

        const uint64_t start = qo::work_steps();
        auto fast = simplex_lp(a_value, b_value, c_value);
        const uint64_t fast_steps = qo::work_steps() - start;
        auto slow = reference_lp(a_value, b_value, c_value);
        // The counter only grows, so the share of the first solver is taken off. Both differences
        // are read before the outcomes are formatted, which keeps that work out of the comparison.
        const uint64_t slow_steps = qo::work_steps() - start - fast_steps;
        EXPECT_EQ(procedure_outcome(fast), procedure_outcome(slow)) << trial;
        EXPECT_EQ(fast_steps, slow_steps) << trial;
        (fast ? solved : refused) += 1;
    }
    // Guards the test itself: agreement would mean little if nearly all programmes ended the same
    // way.
    EXPECT_GT(solved, 10);
    EXPECT_GT(refused, 10);
}

// A work limit stops the simplex with the runtime's error.
TEST(ModelsSimplex, StopsAtTheWorkLimit) {
    const PyValue A = rows({int_row({1, 1, 1, 0}), int_row({1, 0, 0, 1})});
    const uint64_t saved = qo::work_limit();
    // The limit is compared with the running total, so the allowance of 20 steps is added to what
    // has already been used.
    qo::set_work_limit(qo::work_steps() + 20);
    auto r = simplex_lp(A, int_row({4, 3}), int_row({1, 1, 0, 0}));
    // The old limit and the cleared flag are restored before the assertions, because ASSERT_FALSE
    // leaves the test on failure and later tests in the process would inherit the tiny limit.
    qo::set_work_limit(saved);
    qo::set_work_limit_hit(false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, qo::ErrorKind::Unsupported);
}

}  // namespace
