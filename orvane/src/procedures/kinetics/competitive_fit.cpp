// bio_competitive_inhibition_fit: one Vmax, Km and Ki for rates measured
// with and without a competitive inhibitor.
//
//   checks -> Float lists -> Michaelis-Menten fit of the uninhibited rates
//   (start Vmax, Km) and Ki from the largest I -> levenberg_marquardt ->
//   the stationarity test at the returned point -> result
#include <utility>
#include <vector>

#include "procedures/kinetics/fit_convergence.h"
#include "procedures/kinetics/float_values.h"
#include "procedures/kinetics/kinetics_models.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "procedures/kinetics/levenberg_marquardt.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

using qo::Kind;
using qo::ValueVec;

// Kinds are tested before lengths, so len is only asked of Lists. A wrong shape comes back as
// false rather than as an error, which lets check_measurements report every shape problem with one
// message.
qo::Result<bool> has_measurement_shape(const PyValue& S, const PyValue& I, const PyValue& v) {
    if (!S.is(Kind::List) || !I.is(Kind::List) || !v.is(Kind::List)) return false;
    QO_TRY(const PyValue n_s, qo::len(S));
    QO_TRY(const PyValue n_i, qo::len(I));
    QO_TRY(const PyValue n_v, qo::len(v));
    if (!qo::eq(n_s, n_i) || !qo::eq(n_i, n_v)) return false;
    return qo::le(PyValue::from_i64(4), n_v);
}

qo::Status check_measurements(const PyValue& S, const PyValue& I, const PyValue& v) {
    QO_TRY(const bool shaped, has_measurement_shape(S, I, v));
    QO_CHECK(require(shaped, "S, I and v must be lists of equal length (at least 4 points)"));

    // Joining the two Lists checks all of S before any of v, so a bad concentration is reported
    // ahead of a bad rate.
    QO_TRY(const PyValue s_and_v, qo::add(S, v));
    QO_TRY(const ValueVec positives, qo::collect_items(s_and_v));
    const PyValue positive_name = PyValue::new_str("every substrate concentration and rate");
    for (const PyValue& x : positives) {
        QO_CHECK(check_positive(positive_name, PyValue::new_tuple({x})));
    }

    QO_TRY(const ValueVec inhibitor, qo::collect_items(I));
    const PyValue i_name = PyValue::new_str("I");
    const PyValue zero = PyValue::from_i64(0);
    for (const PyValue& x : inhibitor) {
        // Finiteness has to come before the sign test: a NaN compares false with zero and would
        // otherwise be reported as a negative concentration.
        QO_CHECK(check_finite(i_name, PyValue::new_tuple({x})));
        QO_TRY(const bool not_negative, qo::le(zero, x));
        QO_CHECK(require(not_negative, "inhibitor concentrations must be zero or positive"));
    }

    // Two scans answer two questions with one flag: is there a zero, and if so, is there a
    // positive value? I = [0, 0, 5, 10] passes, [1, 2, 5, 10] fails in the first scan and skips
    // the second, and [0, 0, 0, 0] fails in the second.
    bool with_and_without = false;
    for (const PyValue& x : inhibitor) {
        if (qo::eq(x, zero)) {
            with_and_without = true;
            break;
        }
    }
    if (with_and_without) {
        with_and_without = false;
        for (const PyValue& x : inhibitor) {
            QO_TRY(const bool inhibited, qo::lt(zero, x));
            if (inhibited) {
                with_and_without = true;
                break;
            }
        }
    }
    QO_CHECK(require(with_and_without, "include rates without inhibitor and with inhibitor"));
    return {};
}

// Whole numbers pass the checks, but float_items accepts nothing except Floats, so each List is
// rebuilt here: [1, 2.5] becomes [1.0, 2.5]. The caller's List is left as it was.
PyResult floats_of(const PyValue& list) {
    QO_TRY(const ValueVec items, qo::collect_items(list));
    ValueVec out;
    out.reserve(items.size());
    for (const PyValue& x : items) {
        QO_TRY(PyValue f, qo::builtin_float(x));
        out.push_back(std::move(f));
    }
    return PyValue::new_list(std::move(out));
}

// Start Vmax and Km: the Michaelis-Menten fit of the measurements without
// inhibitor (each pair kept, equal concentrations counted once for the
// distinct check).
PyResult uninhibited_fit(const PyValue& S, const PyValue& I, const PyValue& v) {
    const PyValue columns[] = {S, I, v};
    QO_TRY(const PyValue rows, qo::builtin_zip(columns));
    QO_TRY(const ValueVec measurements, qo::collect_items(rows));
    ValueVec s_free, v_free;
    const PyValue zero = PyValue::from_i64(0);
    for (const PyValue& m : measurements) {
        const ValueVec& sir = m.tuple().items;
        // S and v are taken from the same row, which keeps the two Lists paired. S = [1, 2, 4, 1]
        // with I = [0, 0, 0, 5] leaves the concentrations 1, 2 and 4.
        if (qo::eq(sir[1], zero)) {
            s_free.push_back(sir[0]);
            v_free.push_back(sir[2]);
        }
    }
    const PyValue s_list = PyValue::new_list(std::move(s_free));
    QO_TRY(const std::vector<double> s_values, float_items(s_list));
    // check_measurements counts the points of the whole data set, so the uninhibited part needs
    // its own test. S = 1, 1, 2, 4 has 3 different values and passes; 1, 1, 2, 2 has only 2 and
    // fails.
    const PyValue n_distinct = PyValue::from_i64(distinct_count(s_values));
    QO_TRY(const bool enough, qo::le(PyValue::from_i64(3), n_distinct));
    QO_CHECK(require(enough, "at least 3 different S without inhibitor are needed"));
    return bio_michaelis_menten_fit(s_list, PyValue::new_list(std::move(v_free)));
}

}  // namespace

// The last argument is ignored. Parameters travel as a Vec3 in the order Vmax, Km, Ki, and the
// start values, CompetitiveModel and the result dictionary all rely on that order.
PyResult bio_competitive_inhibition_fit(PyValue S, PyValue I, PyValue v, PyValue /*model*/) {
    QO_CHECK(check_measurements(S, I, v));
    QO_TRY(const PyValue s_list, floats_of(S));
    QO_TRY(const PyValue i_list, floats_of(I));
    QO_TRY(const PyValue v_list, floats_of(v));

    QO_TRY(const PyValue mm, uninhibited_fit(s_list, i_list, v_list));
    QO_TRY(const PyValue vmax_start, qo::get_item(mm, PyValue::new_str("Vmax")));
    QO_TRY(const PyValue km_start, qo::get_item(mm, PyValue::new_str("Km")));
    // check_measurements has ensured a positive entry in I, so this start is above zero, as
    // CompetitiveModel::feasible demands and the divisions by Ki need. I = [0, 0, 5, 10] starts Ki
    // at 10.
    QO_TRY(const PyValue ki_start, qo::builtin_minmax(std::span<const PyValue>(&i_list, 1), true));

    QO_TRY(std::vector<double> s_values, float_items(s_list));
    QO_TRY(std::vector<double> i_values, float_items(i_list));
    QO_TRY(const std::vector<double> v_values, float_items(v_list));
    const CompetitiveModel model(std::move(s_values), std::move(i_values));
    const Vec3 p0{vmax_start.as_float(), km_start.as_float(), ki_start.as_float()};
    QO_TRY(const Vec3 p, levenberg_marquardt(model, p0, v_values));

    // levenberg_marquardt returns only the parameters, so the fitted rates and derivatives are
    // computed afresh at p for the stationarity test.
    ModelValues at_p;
    QO_CHECK(model.evaluate(p, at_p));
    QO_TRY(const Vec3 G, gradient_magnitudes(at_p, v_values));
    // M is computed before Q here, while bio_hill_fit takes Q first. Both steps count work and can
    // fail, so swapping them could change which error is reported.
    QO_TRY(const double M, largest_scaled_component(G, p));
    QO_TRY(const double Q, sum_of_squared_observations(v_values));
    QO_TRY(const bool stationary, is_stationary(M, Q));
    // A point that is not stationary ends in an error, so estimates from a stalled fit are never
    // returned as a result.
    QO_CHECK(require(stationary, "the inhibition fit did not converge"));

    return make_result(PyValue::new_dict({
        {PyValue::new_str("Vmax"), PyValue::from_f64(p[0])},
        {PyValue::new_str("Km"), PyValue::from_f64(p[1])},
        {PyValue::new_str("Ki"), PyValue::from_f64(p[2])},
    }));
}

}  // namespace orvane
