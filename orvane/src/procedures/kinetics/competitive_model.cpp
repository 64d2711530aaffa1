// The competitive-inhibition rate law with its derivatives.
#include <utility>

#include "procedures/kinetics/counted_float_ops.h"
#include "procedures/kinetics/float_values.h"
#include "procedures/kinetics/kinetics_models.h"

namespace orvane {

// Fills one rate and one row of derivatives per measurement. With Vmax = 10, Km = 2, Ki = 5, s = 4
// and i = 5, factor is 2, D is 8 and the rate is 5; the row is 0.5, -1.25 and 0.25. If an
// operation fails, out may be left partly filled.
qo::Status CompetitiveModel::evaluate(const Vec3& p, ModelValues& out) const {
    const auto [vmax, km, ki] = p;
    // The shorter of the two vectors sets the number of points, so unequal lengths cannot read
    // past an end.
    const size_t n = std::min(S_.size(), I_.size());
    out.f.resize(n);
    out.J.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const double s = S_[k];
        const double i = I_[k];
        // D = Km (1 + i/Ki) + s
        QO_TRY(const double q, counted::div(i, ki));
        QO_TRY(const double factor, counted::add(1.0, q));
        QO_TRY(const double scaled_km, counted::mul(km, factor));
        QO_TRY(const double D, counted::add(scaled_km, s));
        // Vmax s / D
        QO_TRY(const double vs, counted::mul(vmax, s));
        QO_TRY(out.f[k], counted::div(vs, D));
        // d/dVmax = s / D
        QO_TRY(const double d_vmax, counted::div(s, D));
        // d/dKm = ((-Vmax) s (1 + i/Ki)) / D^2
        QO_TRY(const double a, counted::mul(-vmax, s));
        // This repeats the division and sum above on purpose: each counted operation is one work
        // step, and reusing q and factor would lower the work count.
        QO_TRY(const double q2, counted::div(i, ki));
        QO_TRY(const double factor2, counted::add(1.0, q2));
        QO_TRY(const double km_num, counted::mul(a, factor2));
        QO_TRY(const double D2, counted::pow(D, 2.0));
        QO_TRY(const double d_km, counted::div(km_num, D2));
        // d/dKi = ((Vmax s Km i) / (Ki Ki)) / D^2
        QO_TRY(const double b1, counted::mul(vmax, s));
        QO_TRY(const double b2, counted::mul(b1, km));
        QO_TRY(const double b3, counted::mul(b2, i));
        QO_TRY(const double ki2, counted::mul(ki, ki));
        QO_TRY(const double c, counted::div(b3, ki2));
        QO_TRY(const double D2_again, counted::pow(D, 2.0));
        QO_TRY(const double d_ki, counted::div(c, D2_again));
        out.J[k] = {d_vmax, d_km, d_ki};
    }
    return {};
}

// The tests stop at the first parameter that is not above zero, and the skipped ones count no
// work. A NaN compares false and so is infeasible.
qo::Result<bool> CompetitiveModel::feasible(const Vec3& p) const {
    QO_TRY(bool ok, counted::lt(0.0, p[0]));
    if (ok) {
        QO_TRY(ok, counted::lt(0.0, p[1]));
    }
    if (ok) {
        QO_TRY(ok, counted::lt(0.0, p[2]));
    }
    return ok;
}

// The function value shares ownership of the model, which owns its vectors, so it does not depend
// on the Lists passed in.
PyResult make_competitive_model(PyValue S, PyValue I) {
    QO_TRY(std::vector<double> s, float_items(S));
    QO_TRY(std::vector<double> i, float_items(I));
    return model_function(std::make_shared<const CompetitiveModel>(std::move(s), std::move(i)));
}

}  // namespace orvane
