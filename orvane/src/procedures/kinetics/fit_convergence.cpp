// The stationarity test of the point a Levenberg-Marquardt fit returns.
#include "procedures/kinetics/fit_convergence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "procedures/kinetics/counted_float_ops.h"
#include "procedures/kinetics/exact_sum.h"

namespace orvane {

// The gradient of the sum of squares is -2 times these sums; the factor is left out and fabs drops
// the sign. Residuals 0.5 and -0.5 with derivatives 1 and 1 cancel to 0, as at a minimum.
qo::Result<Vec3> gradient_magnitudes(const ModelValues& at_p, std::span<const double> y) {
    const size_t m = std::min(y.size(), at_p.f.size());
    std::vector<double> r(m);
    for (size_t k = 0; k < m; ++k) {
        QO_TRY(r[k], counted::sub(y[k], at_p.f[k]));
    }
    const size_t rows = std::min(at_p.J.size(), m);
    std::vector<double> terms(rows);
    Vec3 G{};
    for (size_t j = 0; j < 3; ++j) {
        for (size_t k = 0; k < rows; ++k) {
            QO_TRY(terms[k], counted::mul(at_p.J[k][j], r[k]));
        }
        QO_TRY(const double sum, exact_sum(terms));
        G[j] = std::fabs(sum);
    }
    return G;
}

// Multiplying by the parameter gives every component the unit of a squared rate, so they can be
// compared with each other and with Q.
qo::Result<double> largest_scaled_component(const Vec3& G, const Vec3& p) {
    Vec3 scaled{};
    for (size_t j = 0; j < 3; ++j) {
        QO_TRY(scaled[j], counted::mul(G[j], std::fabs(p[j])));
    }
    double best = scaled[0];
    for (size_t j = 1; j < 3; ++j) {
        QO_TRY(best, counted::max(best, scaled[j]));
    }
    return best;
}

qo::Result<double> sum_of_squared_observations(std::span<const double> y) {
    std::vector<double> squares(y.size());
    for (size_t k = 0; k < y.size(); ++k) {
        QO_TRY(squares[k], counted::mul(y[k], y[k]));
    }
    return exact_sum(squares);
}

// The bound is relative: Q = 200 allows M up to 2e-7. Rates scaled by 1000 raise both M and Q by a
// million, so the verdict does not depend on the unit.
qo::Result<bool> is_stationary(double M, double Q) {
    QO_TRY(const double bound, counted::mul(1e-9, Q));
    return counted::le(M, bound);
}

}  // namespace orvane
