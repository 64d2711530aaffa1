// The reader of the distance-matrix input of the distance-based tree
// procedures (UPGMA, neighbour joining).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "qo/py/value.h"

namespace orvane {

// A new List of Lists of Floats when the matrix is square with lo to hi
// rows, a zero diagonal, and symmetric positive distances off it; else the
// first failing check's Value error, whose message begins with name.
qo::PyResult check_distance_matrix(const qo::PyValue& matrix, std::string_view name, int64_t lo, int64_t hi);

// The doubles of a matrix that check_distance_matrix returned.
std::vector<std::vector<double>> matrix_doubles(const qo::PyValue& checked);

}  // namespace orvane
