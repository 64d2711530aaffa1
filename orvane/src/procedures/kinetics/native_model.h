// Three-parameter models on plain doubles, for the fast form of the
// Levenberg-Marquardt fit. A model evaluates its predictions and Jacobian
// with the counted Float operations, so a fit through this interface gives
// the bits, errors and work count of the same fit through Function values.
#pragma once

#include <array>
#include <vector>

#include "qo/py/errors.h"

namespace orvane {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// f: one prediction per observation; J: one row of the three partial
// derivatives per observation, in the same order.
struct ModelValues {
    std::vector<double> f;
    std::vector<Vec3> J;
};

class NativeModel {
public:
    virtual ~NativeModel() = default;
    // Fills out.f and out.J (resized to the model's number of predictions).
    virtual qo::Status evaluate(const Vec3& p, ModelValues& out) const = 0;
    // Whether a trial parameter vector may be used.
    virtual qo::Result<bool> feasible(const Vec3& p) const = 0;
};

}  // namespace orvane
