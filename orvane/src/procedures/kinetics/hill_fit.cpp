// bio_hill_fit: Vmax, K and n of v = Vmax S^n / (K^n + S^n).
//
//   check_rate_data -> distinct concentrations -> start values from a line
//   through the Hill plot of the data -> levenberg_marquardt -> the
//   stationarity test at the returned point -> result
#include <utility>
#include <vector>

#include "procedures/kinetics/counted_float_ops.h"
#include "procedures/kinetics/fit_convergence.h"
#include "procedures/kinetics/fit_line.h"
#include "procedures/kinetics/float_values.h"
#include "procedures/kinetics/kinetics_models.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "procedures/kinetics/levenberg_marquardt.h"
#include "procedures/kinetics/rate_data.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

// Saturations are kept inside [0.001, 0.999] so every Hill-plot ordinate
// is finite, also for the largest response.
constexpr double kSaturationFloor = 0.001;

// Y_i = min(max(v_i / Vmax_start, 0.001), 1 - 0.001)
qo::Result<std::vector<double>> saturations(const std::vector<double>& v, double vmax_start) {
    // With Vmax_start = 11, a rate of 10 gives 0.909 and is kept, while 0.005 gives about 0.00045
    // and is raised to 0.001.
    std::vector<double> Y;
    Y.reserve(v.size());
    for (const double vi : v) {
        QO_TRY(const double fraction, counted::div(vi, vmax_start));
        QO_TRY(const double floored, counted::max(fraction, kSaturationFloor));
        // The ceiling is computed again for each rate because the subtraction counts as a work
        // step.
        QO_TRY(const double ceiling, counted::sub(1.0, kSaturationFloor));
        QO_TRY(const bool above, counted::lt(ceiling, floored));
        Y.push_back(above ? ceiling : floored);
    }
    return Y;
}

// x = ln S and y = ln(Y / (1 - Y)), the Hill plot in natural logarithms.
qo::Result<std::pair<PyValue, PyValue>> hill_plot_points(const std::vector<double>& S, const std::vector<double>& Y) {
    // The limits on Y keep 1 - Y above zero and the ordinate between about -6.9 and 6.9. S has no
    // such limits: a concentration at or below zero fails in the logarithm.
    std::vector<double> x, y;
    for (const double s : S) {
        QO_TRY(const double l, counted::log(s));
        x.push_back(l);
    }
    for (const double yi : Y) {
        QO_TRY(const double rest, counted::sub(1.0, yi));
        QO_TRY(const double odds, counted::div(yi, rest));
        QO_TRY(const double l, counted::log(odds));
        y.push_back(l);
    }
    return std::pair{float_list(x), float_list(y)};
}

// exp(-intercept / slope) for a rising plot; otherwise the upper median of S.
qo::Result<double> start_K(const PyValue& s_list, double slope, double intercept) {
    // The Hill plot is the line y = n ln S - n ln K, which crosses zero at S = K, so ln K is
    // -intercept / slope. Slope 2 and intercept -2.197 give the exponent 1.0986 and K = 3. A flat
    // or falling line has no usable crossing.
    QO_TRY(const bool rises, counted::lt(0.0, slope));
    if (rises) {
        QO_TRY(const double exponent, counted::div(-intercept, slope));
        return counted::exp(exponent);
    }
    QO_TRY(const PyValue sorted, qo::builtin_sorted(s_list, false));
    QO_TRY(const PyValue n, qo::len(s_list));
    // Whole-number division picks the upper of two middle items: for 1, 2, 4, 8 the index is 2 and
    // the start is 4.
    QO_TRY(const PyValue middle, qo::floordiv(n, PyValue::from_i64(2)));
    QO_TRY(const PyValue median, qo::get_item(sorted, middle));
    return median.as_float();
}

}  // namespace

// The last argument is ignored, so n is always fitted. The parameter order Vmax, K, n is shared by
// the start values, HillModel and the result.
PyResult bio_hill_fit(PyValue S, PyValue v, PyValue /*fixed_n*/) {
    // S and v are moved away here, so everything below must work from the checked Lists.
    QO_TRY(const PyValue checked, check_rate_data(std::move(S), std::move(v), PyValue::from_i64(4)));
    const PyValue s_list = checked.tuple().items[0];
    const PyValue v_list = checked.tuple().items[1];

    QO_TRY(const std::vector<double> s_values, float_items(s_list));
    QO_TRY(const std::vector<double> v_values, float_items(v_list));

    // Repeated concentrations count once: 1, 1, 2, 4 has four points but only 3 different values
    // and is refused.
    const PyValue n_distinct = PyValue::from_i64(distinct_count(s_values));
    QO_TRY(const bool enough, qo::le(PyValue::from_i64(4), n_distinct));
    QO_CHECK(require(enough, "at least 4 different concentrations are needed"));

    QO_TRY(const PyValue largest, qo::builtin_minmax(std::span<const PyValue>(&v_list, 1), true));
    // The margin of 10 % keeps the largest rate off saturation. A largest rate of 10 gives 11, a
    // saturation of 0.909 and an ordinate of about 2.3; without the margin it would be cut to
    // 0.999, and its ordinate of 6.9 would pull on the line.
    QO_TRY(const double vmax_start, counted::mul(largest.as_float(), 1.1));
    QO_TRY(const std::vector<double> Y, saturations(v_values, vmax_start));
    QO_TRY(const auto plot, hill_plot_points(s_values, Y));
    QO_TRY(const PyValue line, fit_line(plot.first, plot.second));
    const double slope = line.tuple().items[0].as_float();
    const double intercept = line.tuple().items[1].as_float();
    QO_TRY(const double k_start, start_K(s_list, slope, intercept));
    // A flat or falling plot would start n at or below zero, outside HillModel::feasible, so 0.5
    // is the least start value.
    QO_TRY(const double n_start, counted::max(slope, 0.5));

    const HillModel model(s_values);
    QO_TRY(const Vec3 p, levenberg_marquardt(model, Vec3{vmax_start, k_start, n_start}, v_values));

    // The fit returns parameters only, so the model is evaluated once more at p to test whether
    // the gradient has vanished there.
    ModelValues at_p;
    QO_CHECK(model.evaluate(p, at_p));
    QO_TRY(const Vec3 G, gradient_magnitudes(at_p, v_values));
    QO_TRY(const double Q, sum_of_squared_observations(v_values));
    QO_TRY(const double M, largest_scaled_component(G, p));
    QO_TRY(const bool stationary, is_stationary(M, Q));
    // Without this test, a fit that stopped short of a minimum would look like a valid answer.
    QO_CHECK(require(stationary, "the Hill fit did not converge"));

    return make_result(PyValue::new_dict({
        {PyValue::new_str("Vmax"), PyValue::from_f64(p[0])},
        {PyValue::new_str("K"), PyValue::from_f64(p[1])},
        {PyValue::new_str("n"), PyValue::from_f64(p[2])},
    }));
}

}  // namespace orvane
