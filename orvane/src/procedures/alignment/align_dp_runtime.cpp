// align_dp on runtime values: three (n+1) x (m+1) matrices of Lists, every
// score made by the runtime's add, sub, mul and comparisons.
#include <array>
#include <cstdint>
#include <utility>

#include "procedures/alignment/align_dp_paths.h"
#include "procedures/alignment/alignment_core.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"

namespace orvane::detail {

namespace {

using qo::ValueVec;

// Fills three score tables row by row and reads the alignment score off them. In h a cell holds
// the best score of the two prefixes it stands for; e_matrix and f_matrix hold the best score
// ending in a gap along the row or down the column. Borders come first, then the inner cells from
// their left, upper and diagonal neighbours, and the mode picks the cells that give the answer.
PyValue int_value(int64_t i) { return PyValue::from_i64(i); }

// A List of `rows` distinct rows, each [fill()] * cols.
template <class Fill>
PyResult new_matrix(int64_t rows, const PyValue& cols, Fill fill) {
    // fill runs once per row and the row is a fresh List, because cells are later written in
    // place; one List shared by the rows would show a write in all of them.
    ValueVec matrix;
    matrix.reserve(static_cast<size_t>(rows));
    for (int64_t r = 0; r < rows; ++r) {
        QO_TRY(PyValue first, fill());
        QO_TRY(PyValue row, qo::mul(PyValue::new_list({std::move(first)}), cols));
        matrix.push_back(std::move(row));
    }
    return PyValue::new_list(std::move(matrix));
}

PyResult max_of(std::initializer_list<PyValue> candidates) {
    // Two or more candidates are compared with each other, whereas a lone one would be taken as
    // the collection to search, as semiglobal_best does with its List.
    return qo::builtin_minmax(std::span<const PyValue>(candidates.begin(), candidates.size()), true);
}

// H[0][j] (or H[i][0]) = g + (k-1) * extend for k = 1 .. count along one border.
qo::Status fill_border(const PyValue& h, int64_t count, bool along_row, const PyValue& g, const PyValue& extend) {
    const PyValue one = int_value(1);
    const PyValue zero = int_value(0);
    // Starting at 1 leaves the corner h[0][0] at 0.0. With open -10 and extend -1, k = 1 gives -10
    // and k = 3 gives -10 + 2 * -1 = -12.
    for (int64_t k = 1; k <= count; ++k) {
        const PyValue at = int_value(k);
        QO_TRY(const PyValue before, qo::sub(at, one));
        QO_TRY(const PyValue run, qo::mul(before, extend));
        QO_TRY(PyValue value, qo::add(g, run));
        if (along_row) {
            QO_TRY(const PyValue row, qo::get_item(h, zero));
            QO_CHECK(qo::set_item(row, at, std::move(value)));
        } else {
            QO_TRY(const PyValue row, qo::get_item(h, at));
            QO_CHECK(qo::set_item(row, zero, std::move(value)));
        }
    }
    return {};
}

// The best of the last row followed by the last column.
PyResult semiglobal_best(const PyValue& h, int64_t n, int64_t m) {
    ValueVec border;
    // m + 1 cells of the last row and n + 1 of the last column: 7 for n = 2 and m = 3. h[n][m]
    // goes in twice, which leaves the maximum unchanged, and two empty texts still give 2 entries.
    border.reserve(static_cast<size_t>(n + m + 2));
    QO_TRY(const PyValue last_row, qo::get_item(h, int_value(n)));
    for (int64_t j = 0; j <= m; ++j) {
        QO_TRY(PyValue v, qo::get_item(last_row, int_value(j)));
        border.push_back(std::move(v));
    }
    for (int64_t i = 0; i <= n; ++i) {
        QO_TRY(const PyValue row, qo::get_item(h, int_value(i)));
        QO_TRY(PyValue v, qo::get_item(row, int_value(m)));
        border.push_back(std::move(v));
    }
    const std::array<PyValue, 1> args{PyValue::new_list(std::move(border))};
    return qo::builtin_minmax(args, true);
}

}  // namespace

PyResult align_dp_runtime(const PyValue& seq1, const PyValue& seq2, const PyValue& scorer, const PyValue& open,
                          const PyValue& extend, const PyValue& mode) {
    QO_TRY(const PyValue n_value, qo::len(seq1));
    QO_TRY(const PyValue m_value, qo::len(seq2));
    const int64_t n = n_value.as_int();
    const int64_t m = m_value.as_int();
    // Letters taken once, so reading one is O(1) whatever the text holds.
    QO_TRY(const ValueVec letters1, qo::collect_items(seq1));
    QO_TRY(const ValueVec letters2, qo::collect_items(seq2));
    const AlignMode kind = align_mode(mode);
    const PyValue& g = open;
    const PyValue one = int_value(1);
    const PyValue zero_int = int_value(0);

    QO_TRY(const PyValue rows, qo::add(n_value, one));
    QO_TRY(const PyValue cols, qo::add(m_value, one));
    QO_TRY(const PyValue h, new_matrix(rows.as_int(), cols, [] { return PyResult(PyValue::from_f64(0.0)); }));
    QO_TRY(const PyValue e_matrix, new_matrix(rows.as_int(), cols, [] { return neg_inf(); }));
    QO_TRY(const PyValue f_matrix, new_matrix(rows.as_int(), cols, [] { return neg_inf(); }));
    // Only a global alignment pays for gaps at its start; otherwise row 0 and column 0 stay 0.0.
    // The gap matrices keep negative infinity on their borders in every mode, so a first gap has
    // to open from h.
    if (kind == AlignMode::Global) {
        QO_CHECK(fill_border(h, n, false, g, extend));
        QO_CHECK(fill_border(h, m, true, g, extend));
    }

    PyValue best = PyValue::from_f64(0.0);
    for (int64_t i = 1; i <= n; ++i) {
        const PyValue row_at = int_value(i);
        QO_TRY(const PyValue prev_at, qo::sub(row_at, one));
        const PyValue& a = letters1[static_cast<size_t>(i - 1)];
        QO_TRY(const PyValue h_row, qo::get_item(h, row_at));
        QO_TRY(const PyValue h_prev, qo::get_item(h, prev_at));
        // The row handles share the stored Lists, so the writes below reach the matrices and the
        // next column's reads. No previous e row is needed, since e looks only to the left.
        QO_TRY(const PyValue e_row, qo::get_item(e_matrix, row_at));
        QO_TRY(const PyValue f_row, qo::get_item(f_matrix, row_at));
        QO_TRY(const PyValue f_prev, qo::get_item(f_matrix, prev_at));
        for (int64_t j = 1; j <= m; ++j) {
            const PyValue col_at = int_value(j);
            // col_at - 1 is taken four times on purpose: each sub is a counted
            // step the machine path's total includes (runner/work_steps.h).
            QO_TRY(const PyValue left1, qo::sub(col_at, one));
            QO_TRY(const PyValue e_left, qo::get_item(e_row, left1));
            QO_TRY(PyValue e_extend, qo::add(e_left, extend));
            QO_TRY(const PyValue left2, qo::sub(col_at, one));
            QO_TRY(const PyValue h_left, qo::get_item(h_row, left2));
            QO_TRY(PyValue e_open, qo::add(h_left, g));
            QO_TRY(PyValue e, max_of({std::move(e_extend), std::move(e_open)}));

            QO_TRY(const PyValue f_up, qo::get_item(f_prev, col_at));
            QO_TRY(PyValue f_extend, qo::add(f_up, extend));
            QO_TRY(const PyValue h_up, qo::get_item(h_prev, col_at));
            QO_TRY(PyValue f_open, qo::add(h_up, g));
            QO_TRY(PyValue f, max_of({std::move(f_extend), std::move(f_open)}));

            QO_TRY(const PyValue diag_at, qo::sub(col_at, one));
            QO_TRY(const PyValue h_diag, qo::get_item(h_prev, diag_at));
            QO_TRY(const PyValue letter_at, qo::sub(col_at, one));
            const std::array<PyValue, 2> pair{a, letters2[static_cast<size_t>(letter_at.as_int())]};
            QO_TRY(const PyValue score, qo::call(scorer, pair));
            QO_TRY(PyValue d, qo::add(h_diag, score));

            // e and f are copied because they are stored below. Take AC against A, global, with
            // match 2, mismatch -1, open -3, extend -1: at h[2][1], d is -3 - 1 = -4, e is -4 - 3
            // = -7 and f is 2 - 3 = -1, so the cell is -1.
            QO_TRY(PyValue cell, max_of({std::move(d), e, f}));
            if (kind == AlignMode::Local) {
                QO_TRY(const bool below, qo::lt(cell, zero_int));
                if (below) cell = PyValue::from_f64(0.0);
            }
            QO_CHECK(qo::set_item(e_row, col_at, std::move(e)));
            QO_CHECK(qo::set_item(f_row, col_at, std::move(f)));
            QO_CHECK(qo::set_item(h_row, col_at, cell));
            // This runs in each mode, though only local answers with best, because the comparison
            // is itself a counted work step. It is strict, so a tie keeps the earlier cell.
            QO_TRY(const bool better, qo::lt(best, cell));
            if (better) best = std::move(cell);
        }
    }

    // With an empty text the loops store nothing: global and semiglobal then answer from the
    // borders of h, and local answers the starting 0.0.
    switch (kind) {
        case AlignMode::Global: {
            QO_TRY(const PyValue last_row, qo::get_item(h, n_value));
            return qo::get_item(last_row, m_value);
        }
        case AlignMode::Local: return best;
        case AlignMode::Semiglobal: return semiglobal_best(h, n, m);
    }
    return best;
}

}  // namespace orvane::detail
