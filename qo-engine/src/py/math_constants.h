// Constants of the math module, as the doubles its results are built from.
#pragma once

namespace qo::math_detail {

inline constexpr double pi = 3.141592653589793;
inline constexpr double log_pi = 1.1447298858494002;
inline constexpr double degrees_per_radian = 57.29577951308232;
inline constexpr double radians_per_degree = 0.017453292519943295;
inline constexpr double log10_of_2 = 0.3010299956639812;

// Lanczos' g and g - 0.5; both exact in binary, so (y - a) - (g - 0.5)
// measures the rounding error of y = a + (g - 0.5) exactly.
inline constexpr double lanczos_g = 6.024680040776729583740234375;
inline constexpr double lanczos_g_minus_half = 5.524680040776729583740234375;

}  // namespace qo::math_detail
