// The stationarity test the Hill and competitive-inhibition fits apply to
// the point the Levenberg-Marquardt fit returns: the gradient of the sum of
// squares, each component scaled by its parameter, must be small against the
// sum of the squared observations. The pieces are separate because the two
// fits evaluate them in different orders.
#pragma once

#include <span>

#include "procedures/kinetics/native_model.h"

namespace orvane {

// |sum_k J_kj (y_k - f_k)| for j = 0, 1, 2, each sum exactly rounded.
qo::Result<Vec3> gradient_magnitudes(const ModelValues& at_p, std::span<const double> y);

// max over j of G_j |p_j|.
qo::Result<double> largest_scaled_component(const Vec3& G, const Vec3& p);

// The exactly rounded sum of y_k * y_k.
qo::Result<double> sum_of_squared_observations(std::span<const double> y);

// M <= 1e-9 * Q; a NaN fails.
qo::Result<bool> is_stationary(double M, double Q);

}  // namespace orvane
