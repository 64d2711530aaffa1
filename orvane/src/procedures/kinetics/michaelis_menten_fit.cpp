// bio_michaelis_menten_fit: least-squares Vmax and Km by variable projection.
//
//   check_rate_data -> distinct concentrations -> Km grid (301 points, three
//   decades beyond the data on each side) -> scores A^2/B -> best interior
//   grid point -> bisection of G between its neighbours -> Vmax = A/B
//
// The projection runs on doubles (it dominates the cost: about 350
// evaluations over up to 200 points); every step mirrors the runtime's
// Float operations, so results and work counts are those of the PyValue form.
#include <memory>
#include <utility>
#include <vector>

#include "procedures/kinetics/counted_float_ops.h"
#include "procedures/kinetics/exact_sum.h"
#include "procedures/kinetics/float_values.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "procedures/kinetics/mm_projection.h"
#include "procedures/kinetics/rate_data.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "runner/argument_checks.h"
#include "runner/bisect_root.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

constexpr int64_t kGridIntervals = 300;  // 301 trial values of Km
constexpr double kLowerGridFactor = 0.001;
constexpr double kUpperGridFactor = 1000.0;

struct RateLists {
    std::vector<double> S;
    std::vector<double> v;
};

// Km_i = lo * (hi / lo) ** (i / 300), i = 0 .. 300.
qo::Result<std::vector<double>> km_grid(double lo, double hi) {
    QO_TRY(const double ratio, counted::div(hi, lo));
    std::vector<double> grid;
    grid.reserve(kGridIntervals + 1);
    for (int64_t i = 0; i <= kGridIntervals; ++i) {
        QO_TRY(const double e, counted::div(static_cast<double>(i), static_cast<double>(kGridIntervals)));
        QO_TRY(const double p, counted::pow(ratio, e));
        QO_TRY(const double K, counted::mul(lo, p));
        grid.push_back(K);
    }
    return grid;
}

qo::Result<std::vector<double>> grid_scores(const RateLists& data, const std::vector<double>& grid) {
    std::vector<double> scores;
    scores.reserve(grid.size());
    for (const double K : grid) {
        QO_TRY(const MmProjection pr, mm_projection(data.S, data.v, K));
        QO_TRY(const double square, counted::mul(pr.A, pr.A));
        QO_TRY(const double score, counted::div(square, pr.B));
        scores.push_back(score);
    }
    return scores;
}

// The first index of the largest score, as max(range(n), key=scores.__getitem__).
qo::Result<size_t> best_index(const std::vector<double>& scores) {
    size_t best = 0;
    for (size_t i = 1; i < scores.size(); ++i) {
        QO_TRY(const bool better, counted::lt(scores[best], scores[i]));
        if (better) best = i;
    }
    return best;
}

// 0 < best < len(scores) - 1, a chained comparison: the right part is only
// evaluated when the left one holds.
qo::Result<bool> is_interior(int64_t best, int64_t count) {
    QO_TRY(const bool above_first, qo::lt(PyValue::from_i64(0), PyValue::from_i64(best)));
    if (!above_first) return false;
    QO_TRY(const PyValue last, qo::sub(PyValue::from_i64(count), PyValue::from_i64(1)));
    return qo::lt(PyValue::from_i64(best), last);
}

// G of the projection at the trial Km given as its argument.
PyValue make_projection_slope(std::shared_ptr<const RateLists> data) {
    return PyValue::new_function([data = std::move(data)](std::span<const PyValue> args) -> PyResult {
        const PyValue K = args.empty() ? PyValue::none() : args[0];
        QO_TRY(const double k, K.to_f64());
        QO_TRY(const MmProjection pr, mm_projection(data->S, data->v, k));
        return PyValue::from_f64(pr.G);
    });
}

}  // namespace

qo::Result<MmProjection> mm_projection(std::span<const double> S, std::span<const double> v, double K) {
    const size_t n = S.size();
    std::vector<double> f(n), d(n), products(n);
    for (size_t i = 0; i < n; ++i) {
        QO_TRY(const double denominator, counted::add(K, S[i]));
        QO_TRY(f[i], counted::div(S[i], denominator));
    }
    for (size_t i = 0; i < n; ++i) {
        QO_TRY(const double shifted, counted::add(K, S[i]));
        QO_TRY(const double square, counted::pow(shifted, 2.0));
        QO_TRY(d[i], counted::div(-S[i], square));
    }
    // zip stops at the shorter list; the callers pass lists of equal length.
    const size_t m = std::min(n, v.size());
    auto sum_of_products = [&](std::span<const double> a, std::span<const double> b) -> qo::Result<double> {
        for (size_t i = 0; i < m; ++i) {
            QO_TRY(products[i], counted::mul(a[i], b[i]));
        }
        return exact_sum(std::span<const double>(products.data(), m));
    };
    QO_TRY(const double A, sum_of_products(v, f));
    QO_TRY(const double B, sum_of_products(f, f));
    QO_TRY(const double C, sum_of_products(v, d));
    QO_TRY(const double D, sum_of_products(f, d));
    QO_TRY(const double cb, counted::mul(C, B));
    QO_TRY(const double ad, counted::mul(A, D));
    QO_TRY(const double G, counted::sub(cb, ad));
    return MmProjection{A, B, G};
}

PyResult bio_michaelis_menten_fit(PyValue S, PyValue v) {
    QO_TRY(const PyValue checked, check_rate_data(std::move(S), std::move(v), PyValue::from_i64(3)));
    const PyValue s_list = checked.tuple().items[0];
    const PyValue v_list = checked.tuple().items[1];

    auto data = std::make_shared<RateLists>();
    QO_TRY(data->S, float_items(s_list));
    QO_TRY(data->v, float_items(v_list));

    const PyValue n_distinct = PyValue::from_i64(distinct_count(data->S));
    QO_TRY(const bool enough, qo::le(PyValue::from_i64(3), n_distinct));
    QO_CHECK(require(enough, "at least 3 different substrate concentrations are needed"));

    QO_TRY(const PyValue smallest, qo::builtin_minmax(std::span<const PyValue>(&s_list, 1), false));
    QO_TRY(const PyValue largest, qo::builtin_minmax(std::span<const PyValue>(&s_list, 1), true));
    QO_TRY(const double lo, counted::mul(smallest.as_float(), kLowerGridFactor));
    QO_TRY(const double hi, counted::mul(largest.as_float(), kUpperGridFactor));

    QO_TRY(const std::vector<double> grid, km_grid(lo, hi));
    QO_TRY(const std::vector<double> scores, grid_scores(*data, grid));
    QO_TRY(const size_t best, best_index(scores));
    const auto best_i = static_cast<int64_t>(best);
    QO_TRY(const bool interior, is_interior(best_i, static_cast<int64_t>(scores.size())));
    QO_CHECK(require(interior, "the data do not determine Km (the best fit lies at the edge of the search range)"));

    // The neighbours' indices are best - 1 and best + 1, each one runtime step.
    QO_CHECK(qo::count_work_step());
    QO_CHECK(qo::count_work_step());
    const PyValue slope = make_projection_slope(data);
    QO_TRY(const PyValue km, bisect_root(slope, PyValue::from_f64(grid[best - 1]), PyValue::from_f64(grid[best + 1]),
                                         PyValue::from_i64(400)));

    QO_TRY(const double k, km.to_f64());
    QO_TRY(const MmProjection at_km, mm_projection(data->S, data->v, k));
    QO_TRY(const double vmax, counted::div(at_km.A, at_km.B));
    return make_result(PyValue::new_dict({
        {PyValue::new_str("Vmax"), PyValue::from_f64(vmax)},
        {PyValue::new_str("Km"), km},
    }));
}

}  // namespace orvane
