// The Hill equation with its derivatives.
#include <utility>

#include "procedures/kinetics/counted_float_ops.h"
#include "procedures/kinetics/float_values.h"
#include "procedures/kinetics/kinetics_models.h"

namespace orvane {

// Working from (s / K)^n avoids raising s and K separately, which could overflow although their
// ratio is moderate. With Vmax = 10, K = 2, n = 2 and s = 4, u is 4, t is 0.8 and the rate is 8.
qo::Status HillModel::evaluate(const Vec3& p, ModelValues& out) const {
    const auto [vmax, K, n] = p;
    out.f.resize(S_.size());
    out.J.resize(S_.size());
    for (size_t k = 0; k < S_.size(); ++k) {
        const double s = S_[k];
        QO_TRY(const double ratio, counted::div(s, K));
        QO_TRY(const double u, counted::pow(ratio, n));
        QO_TRY(const double one_plus_u, counted::add(1.0, u));
        QO_TRY(const double t, counted::div(u, one_plus_u));
        QO_TRY(out.f[k], counted::mul(vmax, t));
        QO_TRY(const double one_minus_t, counted::sub(1.0, t));
        // Both remaining derivatives share w = t (1 - t), the slope of t against ln u. In the
        // example w is 0.16, which gives dK = -1.6 and dn = 1.6 ln 2, about 1.11.
        QO_TRY(const double w, counted::mul(t, one_minus_t));
        QO_TRY(const double a, counted::mul(-vmax, w));
        QO_TRY(const double b, counted::mul(a, n));
        QO_TRY(const double dK, counted::div(b, K));
        QO_TRY(const double c, counted::mul(vmax, w));
        // The ratio is divided out again to keep the work count; its logarithm needs s and K of
        // the same sign and s not zero.
        QO_TRY(const double ratio_again, counted::div(s, K));
        QO_TRY(const double log_ratio, counted::log(ratio_again));
        QO_TRY(const double dn, counted::mul(c, log_ratio));
        out.J[k] = {t, dK, dn};
    }
    return {};
}

// 0 < Vmax and 0 < K and 0.05 < n < 20, stopping at the first that fails.
qo::Result<bool> HillModel::feasible(const Vec3& p) const {
    QO_TRY(bool ok, counted::lt(0.0, p[0]));
    if (ok) {
        QO_TRY(ok, counted::lt(0.0, p[1]));
    }
    if (ok) {
        // Both limits on n are strict, so exactly 0.05 or 20 is infeasible, and so is a NaN.
        QO_TRY(ok, counted::lt(0.05, p[2]));
    }
    if (ok) {
        QO_TRY(ok, counted::lt(p[2], 20.0));
    }
    return ok;
}

PyResult make_hill_model(PyValue S) {
    QO_TRY(std::vector<double> s, float_items(S));
    return model_function(std::make_shared<const HillModel>(std::move(s)));
}

}  // namespace orvane
