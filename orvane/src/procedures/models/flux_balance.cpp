// Flux balance analysis: the largest c.v over the steady states S v = 0 with
// lb <= v <= ub, solved exactly. The fluxes are shifted to y = v - lb >= 0
// and every upper bound gets a slack, so the programme handed to the simplex
// has only equalities and non-negative variables:
//   metabolite rows   S y            = -S lb
//   bound rows        y_k + s_k      = ub_k - lb_k
// and the objective is its optimum plus c.lb.
#include <string>
#include <utility>
#include <vector>

#include "orvane/procedures/models/models_procedures.h"
#include "procedures/models/simplex_lp.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/repr.h"
#include "runner/argument_checks.h"

namespace orvane {

namespace {

constexpr size_t kMaxMetabolites = 15;
constexpr size_t kMaxReactions = 20;

// Fraction(repr(float(v))): the exact decimal the number is written as, so
// 0.1 counts as exactly 1/10.
PyResult to_exact(const PyValue& v) {
    QO_TRY(PyValue as_float, qo::builtin_float(v));
    const PyValue text = PyValue::new_str(qo::repr(as_float));
    return qo::builtin_fraction(std::span<const PyValue>(&text, 1));
}

qo::Result<std::vector<PyValue>> exact_all(const qo::ValueVec& values) {
    std::vector<PyValue> exact;
    exact.reserve(values.size());
    for (const PyValue& v : values) {
        QO_TRY(PyValue q, to_exact(v));
        exact.push_back(std::move(q));
    }
    return exact;
}

bool is_sized_list(const PyValue& v, size_t n) { return v.is(qo::Kind::List) && v.list().items.size() == n; }

bool is_row(const PyValue& v) { return v.is(qo::Kind::List) || v.is(qo::Kind::Tuple); }

// The entries of a row of S (a List, or a Tuple in a direct call).
const qo::ValueVec& row_items(const PyValue& row) {
    return row.is(qo::Kind::List) ? row.list().items : row.tuple().items;
}

// A non-empty List of rows that all have the length of row 0.
bool is_matrix(const PyValue& S) {
    if (!S.is(qo::Kind::List) || S.list().items.empty()) return false;
    const PyValue& first = S.list().items[0];
    if (!is_row(first)) return false;
    for (const PyValue& row : S.list().items)
        if (!is_row(row) || row_items(row).size() != row_items(first).size()) return false;
    return true;
}

qo::Status check_network(const PyValue& S, const PyValue& lb, const PyValue& ub, const PyValue& c) {
    QO_CHECK(require(is_matrix(S), "S must be a stoichiometric matrix"));
    const size_t m = S.list().items.size();
    const size_t n = row_items(S.list().items[0]).size();
    QO_CHECK(require(m <= kMaxMetabolites && n <= kMaxReactions, "at most 15 metabolites and 20 reactions"));
    const std::pair<const PyValue*, const char*> vectors[] = {{&lb, "lb"}, {&ub, "ub"}, {&c, "c"}};
    for (const auto& [v, name] : vectors)
        QO_CHECK(require(is_sized_list(*v, n),
                         std::string(name) + " needs one value per reaction (" + std::to_string(n) + ")"));

    const PyValue s_name = PyValue::new_str("S");
    for (const PyValue& row : S.list().items)
        for (const PyValue& entry : row_items(row)) QO_CHECK(check_finite(s_name, PyValue::new_tuple({entry})));
    const PyValue bound_name = PyValue::new_str("bounds and objective");
    for (size_t j = 0; j < n; ++j) {
        const PyValue& low = lb.list().items[j];
        const PyValue& high = ub.list().items[j];
        QO_CHECK(check_finite(bound_name, PyValue::new_tuple({low, high, c.list().items[j]})));
        QO_TRY(bool ordered, qo::le(low, high));
        QO_CHECK(require(ordered, "every lower bound must not exceed its upper bound"));
    }
    return {};
}

// sum of a_j b_j from Int 0, exact.
PyResult dot(const std::vector<PyValue>& a, const std::vector<PyValue>& b) {
    PyValue total = PyValue::from_i64(0);
    for (size_t j = 0; j < a.size() && j < b.size(); ++j) {
        QO_TRY(PyValue term, qo::mul(a[j], b[j]));
        QO_TRY(total, qo::add(total, term));
    }
    return total;
}

PyValue fraction_value(int64_t k) { return PyValue::from_ratio(qo::BigRational::from_int(k)); }

}  // namespace

PyResult bio_flux_balance_analysis(PyValue S, PyValue lb, PyValue ub, PyValue c, PyValue /*box_only*/) {
    QO_CHECK(check_network(S, lb, ub, c));
    const size_t n = row_items(S.list().items[0]).size();
    QO_TRY(std::vector<PyValue> low, exact_all(lb.list().items));
    QO_TRY(std::vector<PyValue> high, exact_all(ub.list().items));

    std::vector<PyValue> rows;
    std::vector<PyValue> rhs;
    for (const PyValue& metabolite : S.list().items) {
        QO_TRY(std::vector<PyValue> row, exact_all(row_items(metabolite)));
        QO_TRY(PyValue shift, dot(row, low));
        QO_TRY(PyValue balance, qo::neg(shift));
        row.resize(2 * n, fraction_value(0));
        rows.push_back(PyValue::new_list(std::move(row)));
        rhs.push_back(std::move(balance));
    }
    for (size_t k = 0; k < n; ++k) {
        std::vector<PyValue> row(2 * n, fraction_value(0));
        row[k] = fraction_value(1);
        row[n + k] = fraction_value(1);
        rows.push_back(PyValue::new_list(std::move(row)));
        QO_TRY(PyValue width, qo::sub(high[k], low[k]));
        rhs.push_back(std::move(width));
    }
    QO_TRY(std::vector<PyValue> costs, exact_all(c.list().items));
    costs.resize(2 * n, fraction_value(0));

    QO_TRY(PyValue optimum, simplex_lp(PyValue::new_list(std::move(rows)), PyValue::new_list(std::move(rhs)),
                                       PyValue::new_list(std::move(costs))));
    QO_TRY(std::vector<PyValue> objective_coefficients, exact_all(c.list().items));
    QO_TRY(PyValue offset, dot(objective_coefficients, low));
    QO_TRY(PyValue objective, qo::add(optimum, offset));
    QO_TRY(PyValue objective_float, qo::builtin_float(objective));
    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.emplace_back(PyValue::new_str("objective"), objective_float);
    return PyValue::new_dict(std::move(entries));
}

}  // namespace orvane
