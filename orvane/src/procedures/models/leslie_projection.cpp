// Leslie matrix projection: n(t+1) = L n(t), t steps, every row of the
// product a correctly rounded sum.
#include <vector>

#include "procedures/models/leslie_rates.h"
#include "orvane/procedures/models/models_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

// Projects an age-structured population forward by repeated matrix-vector products on Python-style
// values. The entry point validates the rates, then the population, then the step count, and only
// then converts the inputs to floats. The rate check must come first, because the population check
// takes its class count from the list inside F. Each step replaces the whole vector with the
// product, and the result holds the final vector and its sum.
constexpr int64_t kMaxSteps = 500;

using Matrix = std::vector<std::vector<PyValue>>;

// Row 0 the fecundities, the sub-diagonal the survivals, zeros elsewhere.
qo::Result<Matrix> leslie_matrix(const qo::ValueVec& F, const qo::ValueVec& S) {
    const size_t k = F.size();
    Matrix L(k, std::vector<PyValue>(k, PyValue::from_f64(0.0)));
    for (size_t j = 0; j < k; ++j) {
        QO_TRY(L[0][j], qo::builtin_float(F[j]));
    }
    // S[i] carries class i into class i + 1, so there are k - 1 entries. With F = [0, 2], S =
    // [0.5] and n = [10, 4], one step gives [0*10 + 2*4, 0.5*10 + 0*4] = [8, 5].
    for (size_t i = 0; i + 1 < k; ++i) {
        QO_TRY(L[i + 1][i], qo::builtin_float(S[i]));
    }
    return L;
}

qo::Status check_population(const PyValue& n0, size_t classes) {
    const bool shaped = n0.is(qo::Kind::List) && n0.list().items.size() == classes;
    QO_CHECK(require(shaped, "n0 needs one number per age class"));
    const PyValue name = PyValue::new_str("n0");
    const PyValue zero = PyValue::from_i64(0);
    for (const PyValue& x : n0.list().items) {
        QO_CHECK(check_finite(name, PyValue::new_tuple({x})));
        QO_TRY(bool not_negative, qo::le(zero, x));
        QO_CHECK(require(not_negative, "population numbers must be zero or positive"));
    }
    return {};
}

qo::Status check_steps(const PyValue& t) {
    // Judged by kind, not value: a float such as 3.0 is refused even though it is whole.
    bool valid = t.is(qo::Kind::Int) || t.is(qo::Kind::BigInt) || t.is(qo::Kind::Bool);
    if (valid) {
        QO_TRY(valid, qo::le(PyValue::from_i64(0), t));
    }
    if (valid) {
        QO_TRY(valid, qo::le(t, PyValue::from_i64(kMaxSteps)));
    }
    QO_CHECK(require(valid, "t must be a whole number of time steps (0 to 500)"));
    return {};
}

// L n, each entry the fsum of all k products, zeros included.
qo::Result<std::vector<PyValue>> project(const Matrix& L, const std::vector<PyValue>& n) {
    // Built apart from n because every row still needs the old values of all classes.
    std::vector<PyValue> next;
    next.reserve(n.size());
    for (const auto& row : L) {
        std::vector<PyValue> products;
        products.reserve(n.size());
        for (size_t j = 0; j < n.size(); ++j) {
            QO_TRY(PyValue p, qo::mul(row[j], n[j]));
            products.push_back(std::move(p));
        }
        QO_TRY(PyValue entry, qo::math_fsum(PyValue::new_list(std::move(products))));
        next.push_back(std::move(entry));
    }
    return next;
}

}  // namespace

PyResult bio_leslie_projection(PyValue F, PyValue S, PyValue n0, PyValue t, PyValue /*transpose*/) {
    QO_CHECK(check_leslie_rates(F, S));
    QO_CHECK(check_population(n0, F.list().items.size()));
    QO_CHECK(check_steps(t));

    QO_TRY(Matrix L, leslie_matrix(F.list().items, S.list().items));
    std::vector<PyValue> n;
    for (const PyValue& x : n0.list().items) {
        QO_TRY(PyValue as_float, qo::builtin_float(x));
        n.push_back(std::move(as_float));
    }
    // True runs one step and False none. With zero steps the loop is skipped and n_t is n0
    // converted to floats.
    const int64_t steps = t.is(qo::Kind::Bool) ? (t.as_bool() ? 1 : 0) : t.as_int();
    for (int64_t step = 0; step < steps; ++step) {
        QO_TRY(n, project(L, n));
    }
    // n is moved from here, so the total and the result entry both read n_t.
    const PyValue n_t = PyValue::new_list(std::move(n));
    QO_TRY(PyValue total, qo::math_fsum(n_t));
    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.emplace_back(PyValue::new_str("n_t"), n_t);
    entries.emplace_back(PyValue::new_str("total"), total);
    return make_result(PyValue::new_dict(std::move(entries)));
}

}  // namespace orvane
