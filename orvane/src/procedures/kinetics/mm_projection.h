// The variable projection of the Michaelis-Menten fit: for a fixed trial Km
// the model v = Vmax S / (Km + S) is linear in Vmax, so the best Vmax and
// the best attainable fit are closed forms of four sums over the data.
#pragma once

#include <span>

#include "qo/py/errors.h"

namespace orvane {

// With f_i = s_i / (K + s_i) and d_i = df_i/dK: A = sum v f, B = sum f f and
// G = (sum v d) B - A (sum f d). The least-squares Vmax at K is A / B, the
// score A^2 / B grows with the quality of the fit, and G has the sign of
// the score's slope in K. Sums are exactly rounded; every operation counts
// its work step as the runtime's would.
struct MmProjection {
    double A;
    double B;
    double G;
};

qo::Result<MmProjection> mm_projection(std::span<const double> S, std::span<const double> v, double K);

}  // namespace orvane
