// levenberg_marquardt for a native model: the steps of the Function form on
// doubles. Each operation the Function form performs through the runtime is
// a counted operation here, in the same order, so both forms return the
// same bits and count the same work.
#include <algorithm>
#include <limits>

#include "procedures/kinetics/counted_float_ops.h"
#include "procedures/kinetics/exact_sum.h"
#include "procedures/kinetics/levenberg_marquardt.h"
#include "procedures/kinetics/normal_equations.h"

namespace orvane {

namespace {

// Runs the damped fit and its polish on plain doubles. NativeFit binds the model and observations
// to one workspace, which each evaluation overwrites, and hands back sums and matrices by value,
// so a later trial cannot disturb them. levenberg_marquardt keeps p, its sum of squares and
// lambda, and passes the same NativeFit on to the polish. Adding, dropping or reordering a counted
// operation here needs the same change in the Function form.
constexpr int kMaxOuterIterations = 2000;
constexpr int kMaxPolishSteps = 60;

struct NormalEquations {
    Mat3 A;
    Vec3 g;
};

// The working storage of one fit, reused by every evaluation.
struct Workspace {
    ModelValues values;
    std::vector<double> r;
    std::vector<double> terms;
};

// Keeps a reference to the model and a view of y, so both must outlive the object; it is used only
// within one levenberg_marquardt call.
class NativeFit {
public:
    NativeFit(const NativeModel& model, std::span<const double> y) : model_(model), y_(y) {}

    qo::Result<NormalEquations> normal_equations(const Vec3& p) {
        QO_CHECK(model_.evaluate(p, ws_.values));
        const std::vector<double>& f = ws_.values.f;
        const std::vector<Vec3>& J = ws_.values.J;
        // Takes the shorter length, as zip does in the Function form.
        const size_t m = std::min(y_.size(), f.size());
        ws_.r.resize(m);
        for (size_t k = 0; k < m; ++k) {
            QO_TRY(ws_.r[k], counted::sub(y_[k], f[k]));
        }
        NormalEquations ne{};
        // Sized by the rows of J, which also leaves enough room for the gradient terms below, as
        // rows never exceeds J.size().
        ws_.terms.resize(J.size());
        for (size_t i = 0; i < 3; ++i) {
            for (size_t j = 0; j < 3; ++j) {
                for (size_t k = 0; k < J.size(); ++k) {
                    QO_TRY(ws_.terms[k], counted::mul(J[k][i], J[k][j]));
                }
                QO_TRY(ne.A[i][j], exact_sum(ws_.terms));
            }
        }
        // The gradient pairs rows with residuals, while A above sums over all rows of J. With 5
        // rows and 4 observations, A uses 5 products per entry and g uses 4.
        const size_t rows = std::min(J.size(), m);
        for (size_t i = 0; i < 3; ++i) {
            for (size_t k = 0; k < rows; ++k) {
                QO_TRY(ws_.terms[k], counted::mul(J[k][i], ws_.r[k]));
            }
            // The view stops at rows because terms may still hold products from A beyond that
            // point.
            QO_TRY(ne.g[i], exact_sum(std::span<const double>(ws_.terms.data(), rows)));
        }
        return ne;
    }

    qo::Result<double> sum_of_squares(const Vec3& p) {
        QO_CHECK(model_.evaluate(p, ws_.values));
        const std::vector<double>& f = ws_.values.f;
        const size_t m = std::min(y_.size(), f.size());
        ws_.terms.resize(m);
        for (size_t k = 0; k < m; ++k) {
            QO_TRY(const double d, counted::sub(y_[k], f[k]));
            // Uses pow rather than d * d to match the operation of the Function form.
            QO_TRY(ws_.terms[k], counted::pow(d, 2.0));
        }
        return exact_sum(std::span<const double>(ws_.terms.data(), m));
    }

    qo::Result<bool> feasible(const Vec3& p) const { return model_.feasible(p); }

private:
    const NativeModel& model_;
    std::span<const double> y_;
    Workspace ws_;
};

qo::Result<Mat3> damped(const Mat3& A, double lambda) {
    Mat3 M{};
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < 3; ++j) {
            double d = 0.0;
            if (i == j) {
                QO_TRY(d, counted::mul(lambda, A[i][i]));
            }
            // The 0.0 is added off the diagonal as well, because the Function form performs that
            // addition for all nine entries.
            QO_TRY(M[i][j], counted::add(A[i][j], d));
        }
    }
    return M;
}

qo::Result<Vec3> step_to(const Vec3& p, const Vec3& delta) {
    Vec3 next{};
    for (size_t i = 0; i < 3; ++i) {
        QO_TRY(next[i], counted::add(p[i], delta[i]));
    }
    return next;
}

qo::Result<double> relative_step(const Vec3& delta, const Vec3& base) {
    Vec3 ratios{};
    for (size_t i = 0; i < 3; ++i) {
        QO_TRY(const double scale, counted::max(std::fabs(base[i]), 1e-300));
        QO_TRY(ratios[i], counted::div(std::fabs(delta[i]), scale));
    }
    // Seeding with the first ratio leaves two comparisons, as a maximum over three items needs.
    double best = ratios[0];
    for (size_t i = 1; i < 3; ++i) {
        QO_TRY(best, counted::max(best, ratios[i]));
    }
    return best;
}

bool is_value_error(const qo::PyError& e) { return e.kind == qo::ErrorKind::Value; }

// Takes p by value and returns the last point reached. A Value error from the solver or an
// infeasible trial ends the polish without an error; other errors are passed on.
qo::Result<Vec3> gauss_newton_polish(NativeFit& fit, Vec3 p) {
    double prev = std::numeric_limits<double>::infinity();
    for (int step = 0; step < kMaxPolishSteps; ++step) {
        QO_TRY(const NormalEquations ne, fit.normal_equations(p));
        auto delta = solve_normal_equations(ne.A, ne.g);
        if (!delta) {
            if (is_value_error(delta.error())) return p;
            return qo::fail(std::move(delta).error());
        }
        QO_TRY(const Vec3 p_new, step_to(p, *delta));
        QO_TRY(const bool allowed, fit.feasible(p_new));
        if (!allowed) return p;
        QO_TRY(const double rel, relative_step(*delta, p_new));
        // Stored before the tests, so a tiny or stalled step is still part of the result.
        p = p_new;
        QO_TRY(const bool tiny, counted::lt(rel, 1e-16));
        if (tiny) return p;
        QO_TRY(const bool stalled, counted::le(prev, rel));
        if (stalled) return p;
        prev = rel;
    }
    return p;
}

}  // namespace

qo::Result<Vec3> levenberg_marquardt(const NativeModel& model, const Vec3& p0, std::span<const double> y) {
    NativeFit fit(model, y);
    double lambda = 0.001;
    QO_TRY(double ssr, fit.sum_of_squares(p0));
    Vec3 p = p0;
    for (int outer = 0; outer < kMaxOuterIterations; ++outer) {
        QO_TRY(const NormalEquations ne, fit.normal_equations(p));
        for (;;) {
            QO_TRY(const Mat3 M, damped(ne.A, lambda));
            auto delta = solve_normal_equations(M, ne.g);
            // A Value error falls through with delta empty, and the attempt is then rejected like
            // any other.
            if (!delta && !is_value_error(delta.error())) return qo::fail(std::move(delta).error());
            bool accepted = false;
            Vec3 p_new{};
            double ssr_new = 0.0;
            if (delta) {
                QO_TRY(p_new, step_to(p, *delta));
                QO_TRY(const bool allowed, fit.feasible(p_new));
                if (allowed) {
                    // This overwrites the workspace, but ne is a separate copy, so a retry after
                    // rejection still sees the matrix at p.
                    QO_TRY(ssr_new, fit.sum_of_squares(p_new));
                    QO_TRY(accepted, counted::lt(ssr_new, ssr));
                }
            }
            if (!accepted) {
                QO_TRY(lambda, counted::mul(lambda, 10.0));
                QO_TRY(const bool hopeless, counted::lt(1e20, lambda));
                if (hopeless) return gauss_newton_polish(fit, p);
                continue;
            }
            // delta holds a value here because accepted can only become true inside the branch
            // that checked it.
            QO_TRY(const double rel, relative_step(*delta, p));
            QO_TRY(const bool converged, counted::lt(rel, 1e-15));
            p = p_new;
            ssr = ssr_new;
            QO_TRY(const double lowered, counted::div(lambda, 10.0));
            // Successive acceptances lower lambda from 0.001 to 0.0001 and so on, but never below
            // 1e-15, so that later rejections can raise it again.
            QO_TRY(lambda, counted::max(lowered, 1e-15));
            if (converged) return gauss_newton_polish(fit, p);
            break;
        }
    }
    return gauss_newton_polish(fit, p);
}

}  // namespace orvane
