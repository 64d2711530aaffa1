// The simplex runs on GMP rationals rather than on Fraction values: each
// entry, sum, product and comparison is the same exact operation, and the
// runtime's work counter is advanced by one step for every add, subtract,
// multiply, divide and ordering comparison the algorithm makes, so a work
// limit stops it where the value-level version would stop. Where a product
// has a zero factor its subtraction or addition leaves the entry unchanged,
// so those are skipped (but still counted): the tableaux of flux balance are
// sparse, and this is most of the work.
//
//   simplex_lp -> build tableau -> simplex_iterate (phase one)
//              -> feasibility -> drive artificials out (simplex_pivot)
//              -> simplex_iterate (phase two) -> sum of c_j x_j
//   simplex_iterate -> reduced costs -> entering column -> ratio test
//                   -> simplex_pivot
#include "procedures/models/simplex_lp.h"

#include <optional>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/work_limit.h"
#include "runner/work_steps.h"

namespace orvane {

namespace {

using Row = std::vector<mpq_class>;

struct Tableau {
    size_t m = 0;  // rows
    size_t n = 0;  // structural columns
    size_t N = 0;  // n + m: every column but the right-hand side
    std::vector<Row> T;
    std::vector<size_t> basis;
};

qo::Status count_steps(size_t steps) { return count_work_steps(steps); }

qo::PyError unbounded_error() { return qo::PyError::value("the objective is unbounded"); }

// Pivots T on row r and column s and makes column s basic in row r.
qo::Status simplex_pivot(Tableau& lp, size_t r, size_t s) {
    auto& T = lp.T;
    const size_t width = lp.N + 1;
    const mpq_class p = T[r][s];
    QO_CHECK(count_steps(width));
    std::vector<size_t> nonzero;
    for (size_t k = 0; k < width; ++k) {
        if (sgn(T[r][k]) == 0) continue;
        T[r][k] /= p;
        nonzero.push_back(k);
    }
    mpq_class product;
    for (size_t i = 0; i < lp.m; ++i) {
        if (i == r || sgn(T[i][s]) == 0) continue;
        QO_CHECK(count_steps(2 * width));
        const mpq_class f = T[i][s];
        for (size_t k : nonzero) {
            product = f * T[r][k];
            T[i][k] -= product;
        }
    }
    lp.basis[r] = s;
    return {};
}

// d_j = cost_j - sum over rows of cost[basis[i]] T[i][j], for every column.
qo::Result<Row> reduced_costs(const Tableau& lp, const Row& cost) {
    QO_CHECK(count_steps(lp.N * (2 * lp.m + 1)));
    Row d(cost.begin(), cost.begin() + static_cast<std::ptrdiff_t>(lp.N));
    mpq_class product;
    for (size_t i = 0; i < lp.m; ++i) {
        const mpq_class& y = cost[lp.basis[i]];
        if (sgn(y) == 0) continue;
        for (size_t j = 0; j < lp.N; ++j) {
            if (sgn(lp.T[i][j]) == 0) continue;
            product = y * lp.T[i][j];
            d[j] -= product;
        }
    }
    return d;
}

// Pivots until no allowed column has a positive reduced cost. `allowed`
// takes a column index and is asked before that column's reduced cost is
// looked at; `allowed_counts` says whether asking is itself a counted
// comparison (j < n) or a constant answer.
template <class Allowed>
qo::Status simplex_iterate(Tableau& lp, const Row& cost, Allowed allowed, bool allowed_counts) {
    for (;;) {
        QO_TRY(Row d, reduced_costs(lp, cost));
        std::optional<size_t> entering;
        for (size_t j = 0; j < lp.N && !entering; ++j) {
            if (allowed_counts) QO_CHECK(qo::count_work_step());
            if (!allowed(j)) continue;
            QO_CHECK(qo::count_work_step());
            if (sgn(d[j]) > 0) entering = j;
        }
        if (!entering) return {};
        const size_t q = *entering;

        // Bland's rule: the least ratio, ties to the smallest basic column.
        std::optional<size_t> leaving;
        mpq_class best;
        size_t candidates = 0;
        for (size_t i = 0; i < lp.m; ++i) {
            QO_CHECK(qo::count_work_step());
            if (sgn(lp.T[i][q]) <= 0) continue;
            QO_CHECK(qo::count_work_step());
            mpq_class ratio = lp.T[i][lp.N] / lp.T[i][q];
            if (candidates++ > 0) QO_CHECK(qo::count_work_step());
            if (!leaving || ratio < best || (ratio == best && lp.basis[i] < lp.basis[*leaving])) {
                best = std::move(ratio);
                leaving = i;
            }
        }
        if (!leaving) return qo::fail(unbounded_error());
        QO_CHECK(simplex_pivot(lp, *leaving, q));
    }
}

qo::Result<mpq_class> exact_entry(const PyValue& v) {
    QO_TRY(PyValue f, qo::builtin_fraction(std::span<const PyValue>(&v, 1)));
    return f.fraction().raw();
}

qo::Result<Row> exact_row(const PyValue& values) {
    if (!values.is(qo::Kind::List) && !values.is(qo::Kind::Tuple)) return qo::fail(qo::PyError::index());
    const qo::ValueVec& items = values.is(qo::Kind::List) ? values.list().items : values.tuple().items;
    Row row;
    row.reserve(items.size());
    for (const PyValue& v : items) {
        QO_TRY(mpq_class q, exact_entry(v));
        row.push_back(std::move(q));
    }
    return row;
}

// Rows of A with b, each made exact and with b_i >= 0, then the identity of
// the artificial columns and the right-hand side.
qo::Result<Tableau> build_tableau(const PyValue& A, const PyValue& b) {
    QO_TRY(Row rhs, exact_row(b));
    if (!A.is(qo::Kind::List) || A.list().items.empty()) return qo::fail(qo::PyError::index());
    Tableau lp;
    lp.m = A.list().items.size();
    QO_TRY(Row first, exact_row(A.list().items[0]));
    lp.n = first.size();
    lp.N = lp.n + lp.m;
    if (rhs.size() != lp.m) return qo::fail(qo::PyError::index());
    for (size_t i = 0; i < lp.m; ++i) {
        QO_TRY(Row row, exact_row(A.list().items[i]));
        if (row.size() != lp.n) return qo::fail(qo::PyError::index());
        QO_CHECK(qo::count_work_step());  // b_i < 0
        if (sgn(rhs[i]) < 0) {
            for (mpq_class& a : row) a = -a;
            rhs[i] = -rhs[i];
        }
        row.resize(lp.N + 1);
        row[lp.n + i] = 1;
        row[lp.N] = rhs[i];
        lp.T.push_back(std::move(row));
        lp.basis.push_back(lp.n + i);
    }
    return lp;
}

// Phase one left no artificial variable above 0: it is feasible.
qo::Result<bool> feasible(const Tableau& lp) {
    mpq_class artificial_total;
    for (size_t i = 0; i < lp.m; ++i) {
        QO_CHECK(qo::count_work_step());  // basis[i] >= n
        if (lp.basis[i] < lp.n) continue;
        QO_CHECK(qo::count_work_step());
        artificial_total += lp.T[i][lp.N];
    }
    return sgn(artificial_total) == 0;
}

// An artificial variable still basic (at 0) leaves for the first structural
// column with a non-zero entry in its row; a row without one is redundant
// and keeps its artificial variable for the rest of the run.
qo::Status drive_out_artificials(Tableau& lp) {
    for (size_t i = 0; i < lp.m; ++i) {
        QO_CHECK(qo::count_work_step());  // basis[i] >= n
        if (lp.basis[i] < lp.n) continue;
        for (size_t j = 0; j < lp.n; ++j) {
            if (sgn(lp.T[i][j]) == 0) continue;
            QO_CHECK(simplex_pivot(lp, i, j));
            break;
        }
    }
    return {};
}

}  // namespace

PyResult simplex_lp(const PyValue& A, const PyValue& b, const PyValue& c) {
    QO_TRY(Tableau lp, build_tableau(A, b));
    if (!c.is(qo::Kind::List) || c.list().items.size() != lp.n) return qo::fail(qo::PyError::index());
    const qo::ValueVec& c_items = c.list().items;

    Row phase_one(lp.N, mpq_class(0));
    for (size_t j = lp.n; j < lp.N; ++j) phase_one[j] = -1;
    QO_CHECK(simplex_iterate(lp, phase_one, [](size_t) { return true; }, false));
    QO_TRY(bool is_feasible, feasible(lp));
    if (!is_feasible)
        return qo::fail(qo::PyError::value("no flux distribution satisfies the steady state and the bounds (infeasible)"));
    QO_CHECK(drive_out_artificials(lp));

    QO_TRY(Row phase_two, exact_row(c));
    phase_two.resize(lp.N);
    const size_t n = lp.n;
    QO_CHECK(simplex_iterate(lp, phase_two, [n](size_t j) { return j < n; }, true));

    Row x(lp.N);
    for (size_t i = 0; i < lp.m; ++i) x[lp.basis[i]] = lp.T[i][lp.N];
    PyValue total = PyValue::from_i64(0);
    for (size_t j = 0; j < n; ++j) {
        QO_TRY(PyValue term, qo::mul(c_items[j], PyValue::from_ratio(qo::BigRational(x[j]))));
        QO_TRY(total, qo::add(total, term));
    }
    return total;
}

}  // namespace orvane
