// Comparing numbers read from a question with recorded ones, by a relative
// tolerance: |a - b| <= tol * max(|a|, |b|, 1e-300), both finite. The floor
// keeps two tiny values (1e-310 and 2e-310) equal instead of demanding an
// exact match near zero.
#pragma once

#include "qo/json/json_value.h"

namespace qo {

// The tolerance when values are located and read.
inline constexpr double read_tolerance = 1e-9;
// The tolerance when a documented form's recorded inputs are compared.
inline constexpr double check_tolerance = 1e-6;

bool within_tolerance(double a, double b, double tol);

// Two JSON numbers (their texts read as finite doubles) within
// read_tolerance, or two arrays of equal length whose items are close pair
// by pair. Any other pair, equal texts included, is not close.
bool values_close(const json::Value& a, const json::Value& b);

}  // namespace qo
