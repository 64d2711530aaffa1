// solve_normal_equations on PyValues and on doubles.
//
//   build [A | b] -> for each column: pivot (largest magnitude, first of
//   equals) -> singularity test -> row exchange -> eliminate below ->
//   back substitution with sum() of the known terms
#include "procedures/kinetics/normal_equations.h"

#include <cmath>
#include <span>
#include <utility>

#include "procedures/kinetics/counted_float_ops.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

using qo::ValueVec;

// Solves a 3 x 3 linear system twice over: once on runtime values, with the working matrix held as
// a List of row Lists changed in place, and once on plain doubles in a fixed 3 x 4 array. Both
// forms take the same operations in the same order, so a change to one has to be made in the other
// to keep bits, errors and work counts equal. guarded_solve wraps the value form for callers that
// hold an earlier step.
constexpr double kSmallestPivot = 1e-300;
constexpr const char* kSingular = "singular normal equations";

PyValue int_value(int64_t i) { return PyValue::from_i64(i); }

PyResult item(const PyValue& container, int64_t i) { return qo::get_item(container, int_value(i)); }

PyResult entry(const PyValue& M, int64_t r, int64_t c) {
    QO_TRY(const PyValue row, item(M, r));
    return item(row, c);
}

// Row i of the working matrix: the items of A[i] followed by b[i].
PyResult augmented_matrix(const PyValue& A, const PyValue& b) {
    ValueVec rows;
    for (int64_t i = 0; i < 3; ++i) {
        QO_TRY(const PyValue a_row, item(A, i));
        QO_TRY(ValueVec coefficients, qo::collect_items(a_row));
        QO_TRY(PyValue rhs, item(b, i));
        // Joining two Lists builds a new row, so elimination writes here and not into A. Each row
        // of A must have exactly three items, because later steps read the right-hand side at
        // index 3.
        QO_TRY(PyValue row, qo::add(PyValue::new_list(std::move(coefficients)), PyValue::new_list({std::move(rhs)})));
        rows.push_back(std::move(row));
    }
    return PyValue::new_list(std::move(rows));
}

// abs(M[r][col]) for the row r it is called with.
PyValue pivot_magnitude(const PyValue& M, int64_t col) {
    return PyValue::new_function([M, col = int_value(col)](std::span<const PyValue> args) -> PyResult {
        const PyValue r = args.empty() ? PyValue::none() : args[0];
        QO_TRY(const PyValue row, qo::get_item(M, r));
        QO_TRY(const PyValue x, qo::get_item(row, col));
        return qo::abs(x);
    });
}

// Both rows are read before either is written; storing one first would lose the other.
qo::Status exchange_rows(const PyValue& M, int64_t a, int64_t b) {
    QO_TRY(PyValue row_a, item(M, a));
    QO_TRY(PyValue row_b, item(M, b));
    QO_CHECK(qo::set_item(M, int_value(a), std::move(row_b)));
    QO_CHECK(qo::set_item(M, int_value(b), std::move(row_a)));
    return {};
}

// Subtracts factor times the pivot row from each lower row. With pivot row [2, 1, 1, 4] and row
// [1, 3, 2, 5] the factor is 0.5 and the row becomes [0, 2.5, 1.5, 3]. The writes go through the
// row handle, so the code relies on item() giving the row stored in M, not a copy.
qo::Status eliminate_below(const PyValue& M, int64_t col) {
    QO_TRY(const PyValue pivot_row, item(M, col));
    for (int64_t r = col + 1; r < 3; ++r) {
        QO_TRY(const PyValue row, item(M, r));
        QO_TRY(const PyValue below, item(row, col));
        QO_TRY(const PyValue pivot, item(pivot_row, col));
        QO_TRY(const PyValue factor, qo::truediv(below, pivot));
        // Column 3 is included so that the right-hand side follows the same row operation.
        for (int64_t c = col; c <= 3; ++c) {
            QO_TRY(const PyValue target, item(row, c));
            QO_TRY(const PyValue source, item(pivot_row, c));
            QO_TRY(const PyValue scaled, qo::mul(factor, source));
            QO_TRY(PyValue reduced, qo::sub(target, scaled));
            QO_CHECK(qo::set_item(row, int_value(c), std::move(reduced)));
        }
    }
    return {};
}

// Works from the last row up, since row i needs the unknowns after it. For i = 2 there are no
// products, the sum is 0 and x[2] is simply rhs / diagonal.
PyResult back_substitute(const PyValue& M) {
    QO_TRY(const PyValue x, qo::mul(PyValue::new_list({PyValue::from_f64(0.0)}), int_value(3)));
    for (int64_t i = 2; i >= 0; --i) {
        QO_TRY(const PyValue row, item(M, i));
        QO_TRY(const PyValue rhs, item(row, 3));
        ValueVec products;
        for (int64_t j = i + 1; j < 3; ++j) {
            QO_TRY(const PyValue m, item(row, j));
            QO_TRY(const PyValue xj, item(x, j));
            QO_TRY(PyValue product, qo::mul(m, xj));
            products.push_back(std::move(product));
        }
        QO_TRY(const PyValue known, qo::builtin_sum(PyValue::new_list(std::move(products))));
        QO_TRY(const PyValue rest, qo::sub(rhs, known));
        QO_TRY(const PyValue diagonal, item(row, i));
        QO_TRY(PyValue xi, qo::truediv(rest, diagonal));
        QO_CHECK(qo::set_item(x, int_value(i), std::move(xi)));
    }
    return x;
}

// sum() of Floats: Neumaier's compensated sum from the Int start 0, as the
// runtime's builtin sum adds a run of Floats.
double compensated_sum(std::span<const double> items) {
    double s = 0.0;
    double c = 0.0;
    for (const double v : items) {
        const double t = s + v;
        // Subtracting t from the larger operand first recovers the low part that rounding dropped
        // from s + v.
        c += std::fabs(s) >= std::fabs(v) ? (s - t) + v : (v - t) + s;
        s = t;
    }
    // An infinite item turns c into NaN through inf - inf; returning s alone then keeps the
    // infinity.
    return std::isfinite(c) && c != 0.0 ? s + c : s;
}

}  // namespace

PyResult solve_normal_equations(PyValue A, PyValue b) {
    QO_TRY(const PyValue M, augmented_matrix(A, b));
    for (int64_t col = 0; col < 3; ++col) {
        const PyValue candidates = PyValue::new_list(range_values(col, 3, 1));
        // Only rows from col down compete, as those above are finished. Magnitudes 2, 5, 5 in
        // column 0 choose row 1.
        QO_TRY(const PyValue best, qo::builtin_minmax_key(candidates, pivot_magnitude(M, col)));
        QO_TRY(const int64_t p, best.to_i64());
        QO_TRY(const PyValue pivot, entry(M, p, col));
        QO_TRY(const PyValue magnitude, qo::abs(pivot));
        QO_TRY(const bool singular, qo::lt(magnitude, PyValue::from_f64(kSmallestPivot)));
        // Testing before the exchange and elimination keeps a pivot below the limit from becoming
        // a divisor.
        if (singular) return qo::fail(qo::PyError::value(kSingular));
        if (p != col) QO_CHECK(exchange_rows(M, col, p));
        QO_CHECK(eliminate_below(M, col));
    }
    return back_substitute(M);
}

qo::Status guarded_solve(PyValue& step, const PyValue& matrix, const PyValue& vector) {
    // The solution lands in a local first, and a failure returns here before step is assigned.
    QO_TRY(PyValue solution, solve_normal_equations(matrix.clone(), vector.clone()));
    step = std::move(solution);
    return {};
}

qo::Result<Vec3> solve_normal_equations(const Mat3& A, const Vec3& b) {
    std::array<std::array<double, 4>, 3> M;
    for (size_t i = 0; i < 3; ++i) {
        // Counted by hand because filling the array calls no counted operation, unlike the
        // arithmetic below.
        QO_CHECK(qo::count_work_step());  // the row is a list concatenation
        M[i] = {A[i][0], A[i][1], A[i][2], b[i]};
    }
    for (size_t col = 0; col < 3; ++col) {
        size_t p = col;
        for (size_t r = col + 1; r < 3; ++r) {
            // The strict comparison against the best row so far keeps the upper row on a tie,
            // matching the key search of the value form.
            QO_TRY(const bool larger, counted::lt(std::fabs(M[p][col]), std::fabs(M[r][col])));
            if (larger) p = r;
        }
        QO_TRY(const bool singular, counted::lt(std::fabs(M[p][col]), kSmallestPivot));
        if (singular) return qo::fail(qo::PyError::value(kSingular));
        // When p equals col this leaves the row as it is, so no test is needed.
        std::swap(M[col], M[p]);
        for (size_t r = col + 1; r < 3; ++r) {
            QO_TRY(const double factor, counted::div(M[r][col], M[col][col]));
            for (size_t c = col; c <= 3; ++c) {
                // Product and difference are rounded separately, as in the value form; fusing them
                // could change the last bits.
                QO_TRY(const double scaled, counted::mul(factor, M[col][c]));
                QO_TRY(M[r][c], counted::sub(M[r][c], scaled));
            }
        }
    }
    QO_CHECK(qo::count_work_step());  // [0.0] * 3
    Vec3 x = {0.0, 0.0, 0.0};
    // The decrement inside the test visits 2, 1, 0 and ends without the unsigned index wrapping
    // into the body.
    for (size_t k = 3; k-- > 0;) {
        std::array<double, 2> products{};
        size_t count = 0;
        for (size_t j = k + 1; j < 3; ++j) {
            QO_TRY(products[count], counted::mul(M[k][j], x[j]));
            ++count;
        }
        // The span covers only the products filled in, which are none for k = 2 and two for k = 0.
        const double known = compensated_sum(std::span<const double>(products.data(), count));
        QO_TRY(const double rest, counted::sub(M[k][3], known));
        QO_TRY(x[k], counted::div(rest, M[k][k]));
    }
    return x;
}

}  // namespace orvane
