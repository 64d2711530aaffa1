// The model functions and feasibility tests of the Hill and competitive-
// inhibition fits, as native models for the fast fit and as Function values
// (the form levenberg_marquardt takes from any caller).
#pragma once

#include <memory>
#include <vector>

#include "procedures/kinetics/native_model.h"
#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// v = Vmax S^n / (K^n + S^n), p = (Vmax, K, n); feasible when Vmax > 0,
// K > 0 and 0.05 < n < 20.
class HillModel final : public NativeModel {
public:
    explicit HillModel(std::vector<double> S) : S_(std::move(S)) {}
    qo::Status evaluate(const Vec3& p, ModelValues& out) const override;
    qo::Result<bool> feasible(const Vec3& p) const override;

private:
    std::vector<double> S_;
};

// v = Vmax S / (Km (1 + I/Ki) + S), p = (Vmax, Km, Ki); feasible when all
// three are positive.
class CompetitiveModel final : public NativeModel {
public:
    CompetitiveModel(std::vector<double> S, std::vector<double> I) : S_(std::move(S)), I_(std::move(I)) {}
    qo::Status evaluate(const Vec3& p, ModelValues& out) const override;
    qo::Result<bool> feasible(const Vec3& p) const override;

private:
    std::vector<double> S_;
    std::vector<double> I_;
};

// Function values: a model called with p gives the Tuple (f, J) of new
// Lists; a feasibility test gives a Bool. S and I are Lists of Floats.
PyResult make_hill_model(PyValue S);
PyValue hill_feasible();
PyResult make_competitive_model(PyValue S, PyValue I);
PyValue competitive_feasible();

// The Function form of a native model.
PyValue model_function(std::shared_ptr<const NativeModel> model);

}  // namespace orvane
