// The linearised kinetics plots: a straight line through transformed rate
// data gives Vmax and Km (Lineweaver-Burk, Hanes-Woolf, Eadie-Hofstee), or
// the Hill coefficient and K (Hill plot). Each procedure validates, builds
// x and y in data order, fits the line, checks the signs the plot needs and
// reads its outputs off slope and intercept.
#include <string_view>
#include <utility>

#include "procedures/kinetics/fit_line.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "procedures/kinetics/rate_data.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "qo/py/math_module.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

using qo::Kind;
using qo::ValueVec;

// Four graphical estimates share one path. Input is checked first, because the transforms divide
// by the data or take logarithms; the helpers then build new Lists in data order and fitted_line
// turns them into a Line. The signs of slope and intercept are tested before they are used as
// divisors or reported as constants. plot_result packs three named numbers, and a failure at any
// stage returns early with its error.
struct RateData {
    PyValue S;
    PyValue v;
};

// Fields follow the order of the tuple that fit_line returns.
struct Line {
    PyValue slope;
    PyValue intercept;
    PyValue r2;
};

qo::Result<RateData> checked_rate_data(PyValue S, PyValue v) {
    QO_TRY(const PyValue pair, check_rate_data(std::move(S), std::move(v), PyValue::from_i64(2)));
    const ValueVec& lists = pair.tuple().items;
    // S and v were moved into the check, so the lists must come from the pair it returned.
    return RateData{lists[0], lists[1]};
}

qo::Result<Line> fitted_line(const PyValue& x, const PyValue& y) {
    QO_TRY(const PyValue line, fit_line(x, y));
    const ValueVec& parts = line.tuple().items;
    return Line{parts[0], parts[1], parts[2]};
}

// [1 / item for item in values]
PyResult reciprocals(const PyValue& values) {
    QO_TRY(const ValueVec items, qo::collect_items(values));
    ValueVec out;
    out.reserve(items.size());
    const PyValue one = PyValue::from_i64(1);
    for (const PyValue& item : items) {
        // A value of 4 gives 0.25. A zero would make the division fail, so callers check their
        // data first.
        QO_TRY(PyValue r, qo::truediv(one, item));
        out.push_back(std::move(r));
    }
    return PyValue::new_list(std::move(out));
}

// [a / b for (a, b) in zip(numerators, denominators)]
PyResult ratios(const PyValue& numerators, const PyValue& denominators) {
    // The argument order decides the plot: S over v gives the Hanes-Woolf y values, v over S the
    // Eadie-Hofstee x values.
    const PyValue columns[] = {numerators, denominators};
    QO_TRY(const PyValue pairs, qo::builtin_zip(columns));
    QO_TRY(const ValueVec items, qo::collect_items(pairs));
    ValueVec out;
    out.reserve(items.size());
    for (const PyValue& pair : items) {
        const ValueVec& ab = pair.tuple().items;
        QO_TRY(PyValue r, qo::truediv(ab[0], ab[1]));
        out.push_back(std::move(r));
    }
    return PyValue::new_list(std::move(out));
}

// The comparison is strict, so 0 and NaN fail; this also keeps a zero from becoming a divisor in
// the callers.
qo::Result<bool> is_positive(const PyValue& x) { return qo::lt(PyValue::from_i64(0), x); }
qo::Result<bool> is_negative(const PyValue& x) { return qo::lt(x, PyValue::from_i64(0)); }

// 0 < first and 0 < second, evaluated from the left.
qo::Result<bool> both_positive(const PyValue& first, const PyValue& second) {
    QO_TRY(const bool first_ok, is_positive(first));
    // When the first value fails, the second is not compared at all.
    if (!first_ok) return false;
    return is_positive(second);
}

PyResult plot_result(std::string_view k1, PyValue v1, std::string_view k2, PyValue v2, std::string_view k3,
                     PyValue v3) {
    return make_result(PyValue::new_dict({
        {PyValue::new_str(k1), std::move(v1)},
        {PyValue::new_str(k2), std::move(v2)},
        {PyValue::new_str(k3), std::move(v3)},
    }));
}

// log10 of each item; with as_odds, log10(y / (1 - y)) instead.
PyResult log10_list(const PyValue& values, bool as_odds) {
    QO_TRY(const ValueVec items, qo::collect_items(values));
    ValueVec out;
    out.reserve(items.size());
    const PyValue one = PyValue::from_i64(1);
    for (const PyValue& item : items) {
        PyValue argument = item;
        // Needs 0 < item < 1: at 1 the divisor is 0, and at 0 the logarithm has no value. For Y =
        // 0.8 the odds are 0.8 / 0.2 = 4 and the result is about 0.602.
        if (as_odds) {
            QO_TRY(const PyValue rest, qo::sub(one, item));
            QO_TRY(argument, qo::truediv(item, rest));
        }
        QO_TRY(PyValue l, qo::math_call("log10", argument));
        out.push_back(std::move(l));
    }
    return PyValue::new_list(std::move(out));
}

qo::Result<bool> has_hill_plot_shape(const PyValue& S, const PyValue& Y) {
    // Testing the kind first means that a value without a length gives false, and so the message
    // about lists, rather than an error from len.
    if (!S.is(Kind::List) || !Y.is(Kind::List)) return false;
    QO_TRY(const PyValue n_s, qo::len(S));
    QO_TRY(const PyValue n_y, qo::len(Y));
    if (!qo::eq(n_s, n_y)) return false;
    return qo::le(PyValue::from_i64(2), n_s);
}

// The order fixes which error is reported: shape first, then the items of S from the left, then
// those of Y. Bad values in both lists are therefore reported for S.
qo::Status check_hill_plot_data(const PyValue& S, const PyValue& Y) {
    QO_TRY(const bool shaped, has_hill_plot_shape(S, Y));
    QO_CHECK(require(shaped, "S and Y must be lists of equal length (at least 2 points)"));
    QO_TRY(const ValueVec concentrations, qo::collect_items(S));
    const PyValue s_name = PyValue::new_str("S");
    for (const PyValue& s : concentrations) {
        QO_CHECK(check_positive(s_name, PyValue::new_tuple({s})));
    }
    QO_TRY(const ValueVec saturations, qo::collect_items(Y));
    const PyValue y_name = PyValue::new_str("Y");
    for (const PyValue& y : saturations) {
        QO_CHECK(check_fraction(y_name, y, true, true));
    }
    return {};
}

}  // namespace

// 1/v against 1/S: slope Km/Vmax, intercept 1/Vmax.
PyResult bio_lineweaver_burk(PyValue S, PyValue v) {
    QO_TRY(const RateData data, checked_rate_data(std::move(S), std::move(v)));
    QO_TRY(const PyValue x, reciprocals(data.S));
    QO_TRY(const PyValue y, reciprocals(data.v));
    QO_TRY(Line line, fitted_line(x, y));
    // Both signs matter: the intercept is the divisor of both results, and a slope of 0 or less
    // would give a Km that is not positive.
    QO_TRY(const bool signs_ok, both_positive(line.intercept, line.slope));
    QO_CHECK(require(signs_ok, "the double-reciprocal line must have a positive slope and intercept"));
    // With slope 0.5 and intercept 0.1, Vmax is 10 and Km is 0.5 / 0.1 = 5.
    QO_TRY(PyValue vmax, qo::truediv(PyValue::from_i64(1), line.intercept));
    QO_TRY(PyValue km, qo::truediv(line.slope, line.intercept));
    return plot_result("Vmax", std::move(vmax), "Km", std::move(km), "r2", std::move(line.r2));
}

// S/v against S: slope 1/Vmax, intercept Km/Vmax.
PyResult bio_hanes_woolf(PyValue S, PyValue v) {
    QO_TRY(const RateData data, checked_rate_data(std::move(S), std::move(v)));
    QO_TRY(const PyValue y, ratios(data.S, data.v));
    QO_TRY(Line line, fitted_line(data.S, y));
    QO_TRY(const bool signs_ok, both_positive(line.intercept, line.slope));
    QO_CHECK(require(signs_ok, "the Hanes-Woolf line must have a positive slope and intercept"));
    // The roles are swapped against the double-reciprocal plot, so the slope is the divisor: slope
    // 0.1 and intercept 0.5 give Vmax = 10 and Km = 5.
    QO_TRY(PyValue vmax, qo::truediv(PyValue::from_i64(1), line.slope));
    QO_TRY(PyValue km, qo::truediv(line.intercept, line.slope));
    return plot_result("Vmax", std::move(vmax), "Km", std::move(km), "r2", std::move(line.r2));
}

// v against v/S: slope -Km, intercept Vmax.
PyResult bio_eadie_hofstee(PyValue S, PyValue v) {
    QO_TRY(const RateData data, checked_rate_data(std::move(S), std::move(v)));
    // The measured v enters both axes, since x is v/S and y is v itself.
    QO_TRY(const PyValue x, ratios(data.v, data.S));
    QO_TRY(Line line, fitted_line(x, data.v));
    QO_TRY(const bool falls, is_negative(line.slope));
    bool signs_ok = falls;
    // The intercept is compared only when the slope is negative, so the checks stop at the first
    // failure as in both_positive.
    if (falls) {
        QO_TRY(signs_ok, is_positive(line.intercept));
    }
    QO_CHECK(require(signs_ok, "the Eadie-Hofstee line must have a negative slope and a positive intercept"));
    // A slope of -5 with intercept 10 gives Km = 5 and Vmax = 10; no division is needed.
    QO_TRY(PyValue km, qo::neg(line.slope));
    return plot_result("Vmax", std::move(line.intercept), "Km", std::move(km), "r2", std::move(line.r2));
}

// log10(Y/(1-Y)) against log10 S: slope n, intercept -n log10 K.
PyResult bio_hill_plot(PyValue S, PyValue Y) {
    // Must come before log10_list, which relies on positive S and on Y between 0 and 1.
    QO_CHECK(check_hill_plot_data(S, Y));
    QO_TRY(const PyValue x, log10_list(S, false));
    QO_TRY(const PyValue y, log10_list(Y, true));
    QO_TRY(Line line, fitted_line(x, y));
    // Only the slope is tested. The intercept may have either sign, because K is a power of 10 and
    // so comes out positive in both cases; a positive slope also rules out division by 0 below.
    QO_TRY(const bool rises, is_positive(line.slope));
    QO_CHECK(require(rises, "the Hill plot must rise (positive Hill coefficient)"));
    QO_TRY(const PyValue neg_intercept, qo::neg(line.intercept));
    // For slope 2 and intercept -1.2 the exponent is 1.2 / 2 = 0.6, and K is about 3.98.
    QO_TRY(const PyValue exponent, qo::truediv(neg_intercept, line.slope));
    QO_TRY(PyValue K, qo::pow(PyValue::from_i64(10), exponent));
    return plot_result("n", std::move(line.slope), "K", std::move(K), "r2", std::move(line.r2));
}

}  // namespace orvane
