// check_distance_matrix: shape, diagonal, symmetry and positivity, checked
// in that order through the runtime's own len, ==, < and float(), so any
// value the runner could hand over gets the runtime's answer.
#include "procedures/phylogenetics/distance_matrix.h"

#include <string>

#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "runner/argument_checks.h"

namespace orvane {

namespace {

using qo::PyValue;

// Every row is measured before the lengths are compared with n.
qo::Result<bool> rows_have_length(const std::vector<PyValue>& rows, const PyValue& n) {
    std::vector<PyValue> lengths;
    for (const PyValue& row : rows) {
        QO_TRY(lengths.emplace_back(), qo::len(row));
    }
    for (const PyValue& length : lengths)
        if (!qo::eq(length, n)) return false;
    return true;
}

qo::PyResult entry(const std::vector<PyValue>& rows, size_t i, size_t j) {
    return qo::get_item(rows[i], PyValue::from_i64(static_cast<int64_t>(j)));
}

}  // namespace

qo::PyResult check_distance_matrix(const PyValue& matrix, std::string_view name, int64_t lo, int64_t hi) {
    const std::string who(name);
    QO_TRY(const PyValue n_value, qo::len(matrix));
    // lo <= n <= hi is a chained comparison; the rows are read only once n
    // is known to lie within the bounds.
    std::vector<PyValue> rows;
    QO_TRY(bool within, qo::le(PyValue::from_i64(lo), n_value));
    if (within) {
        QO_TRY(within, qo::le(n_value, PyValue::from_i64(hi)));
    }
    if (within) {
        QO_TRY(rows, qo::collect_items(matrix));
        QO_TRY(within, rows_have_length(rows, n_value));
    }
    QO_CHECK(require(
        within, who + " must be a square matrix of " + std::to_string(lo) + " to " + std::to_string(hi) + " taxa"));
    const size_t n = rows.size();
    const PyValue zero = PyValue::from_i64(0);
    for (size_t i = 0; i < n; ++i) {
        QO_TRY(const PyValue diagonal, entry(rows, i, i));
        QO_CHECK(require(qo::eq(diagonal, zero), who + ": the diagonal must be 0"));
        for (size_t j = i + 1; j < n; ++j) {
            QO_TRY(const PyValue upper, entry(rows, i, j));
            QO_TRY(const PyValue lower, entry(rows, j, i));
            QO_CHECK(require(qo::eq(upper, lower), who + " must be symmetric"));
            QO_TRY(const bool positive, qo::lt(zero, upper));
            QO_CHECK(require(positive, who + ": distances between different taxa must be positive"));
        }
    }
    std::vector<PyValue> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        QO_TRY(const std::vector<PyValue> items, qo::collect_items(rows[i]));
        std::vector<PyValue> converted;
        converted.reserve(items.size());
        for (const PyValue& item : items) {
            QO_TRY(converted.emplace_back(), qo::builtin_float(item));
        }
        out.push_back(PyValue::new_list(std::move(converted)));
    }
    return PyValue::new_list(std::move(out));
}

std::vector<std::vector<double>> matrix_doubles(const PyValue& checked) {
    std::vector<std::vector<double>> rows;
    for (const PyValue& row : checked.list().items) {
        auto& out = rows.emplace_back();
        for (const PyValue& x : row.list().items) out.push_back(x.as_float());
    }
    return rows;
}

}  // namespace orvane
