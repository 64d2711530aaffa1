// Net charge of a protein at a pH, and its isoelectric point.
#include <cfloat>
#include <cmath>

#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_library.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"
#include "runner/bisect_root.h"
#include "runner/result_dict.h"

namespace orvane {

using detail::dict_of;

namespace {

PyValue f(double x) { return PyValue::from_f64(x); }

// The computed charge at pH is zero to within its own rounding: each of the
// nine partial charges carries a relative error of a few units in the last
// place (mostly from rounding pH - pK before the power), and the sums add
// one more per term, so 32 units of the sum of the magnitudes bounds it.
// Where the charge crosses zero at an end of the range it falls there by
// about the total magnitude per pH unit or more, so such an end lies within
// 1e-14 of the true zero.
qo::Result<bool> zero_within_rounding(const PyValue& seq, double pH) {
    QO_TRY(const PyValue charge, protein_charge(seq, f(pH)));
    QO_TRY(const PyValue magnitude, protein_charge_magnitude(seq, f(pH)));
    return std::fabs(charge.as_float()) <= 32.0 * DBL_EPSILON * magnitude.as_float();
}

}  // namespace

PyResult bio_protein_net_charge(PyValue seq, PyValue pH) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_CHECK(check_finite(PyValue::new_str("pH"), PyValue::new_tuple({pH})));
    QO_TRY(bool in_range, qo::le(PyValue::from_i64(0), pH));
    if (in_range) {
        QO_TRY(in_range, qo::le(pH, PyValue::from_i64(14)));
    }
    QO_CHECK(require(in_range, "pH must lie between 0 and 14"));
    QO_TRY(const PyValue charge, protein_charge(s, pH));
    return make_result(dict_of({{"charge", charge}}));
}

PyResult bio_isoelectric_point(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue charge_at_ph, make_charge_at_ph(s));
    PyResult pI = bisect_root(charge_at_ph, f(0.0), f(14.0), PyValue::from_i64(400));
    if (!pI && pI.error() == qo::PyError::value("no root in the interval")) {
        // The charge keeps one sign only by a rounding error when an end of
        // the range is itself the zero: that end is the isoelectric point.
        for (double end : {0.0, 14.0}) {
            QO_TRY(const bool at_end, zero_within_rounding(s, end));
            if (at_end) {
                pI = f(end);
                break;
            }
        }
    }
    if (!pI) return pI;
    QO_TRY(const PyValue charge_at_7, protein_charge(s, f(7.0)));
    return make_result(dict_of({{"pI", *pI}, {"charge_at_7", charge_at_7}}));
}

}  // namespace orvane
