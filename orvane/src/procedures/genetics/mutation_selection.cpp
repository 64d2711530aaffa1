// Mutation-selection balance: the equilibrium frequency of a deleterious
// allele (fitnesses 1, 1 - hs, 1 - s; mutation A -> a at rate mu after
// selection) as the root of the one-generation change, found by bisection.
//
//   bio_mutation_selection_balance -> checks -> balance_change(0.5) < 0
//     -> bisect_root(balance_change, 0, 0.5, 400)   the literal recursion
//     -> stable_root                                 the same change, no cancellation
//     -> the literal value when both show the same 12 digits, else the stable root
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/work_limit.h"
#include "runner/argument_checks.h"
#include "runner/bisect_root.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;
using qo::Kind;

namespace {

bool is_number(const PyValue& v) { return is_integer(v) || v.is(Kind::Float); }

// lo <= x <= hi for a number x, left to right; a NaN fails.
qo::Result<bool> number_between(const PyValue& x, double lo, double hi) {
    bool ok = is_number(x);
    if (ok) {
        QO_TRY(ok, qo::le(float_value(lo), x));
    }
    if (ok) {
        QO_TRY(ok, qo::le(x, float_value(hi)));
    }
    return ok;
}

// q' - q over one generation: selection, then mutation.
PyResult balance_change(const PyValue& mu, const PyValue& s, const PyValue& h, const PyValue& q) {
    const PyValue one = int_value(1);
    QO_TRY(PyValue p, qo::sub(one, q));
    QO_TRY(PyValue pp, qo::mul(p, p));
    QO_TRY(PyValue two_p, qo::mul(int_value(2), p));
    QO_TRY(PyValue two_pq, qo::mul(two_p, q));
    QO_TRY(PyValue hs, qo::mul(h, s));
    QO_TRY(PyValue w_het, qo::sub(one, hs));
    QO_TRY(PyValue het, qo::mul(two_pq, w_het));
    QO_TRY(PyValue w_bar, qo::add(pp, het));
    QO_TRY(PyValue qq, qo::mul(q, q));
    QO_TRY(PyValue w_hom, qo::sub(one, s));
    QO_TRY(PyValue hom, qo::mul(qq, w_hom));
    QO_TRY(w_bar, qo::add(w_bar, hom));

    QO_TRY(PyValue pq, qo::mul(p, q));
    QO_TRY(PyValue hs_again, qo::mul(h, s));
    QO_TRY(PyValue w_het_again, qo::sub(one, hs_again));
    QO_TRY(PyValue from_het, qo::mul(pq, w_het_again));
    QO_TRY(PyValue qq_again, qo::mul(q, q));
    QO_TRY(PyValue w_hom_again, qo::sub(one, s));
    QO_TRY(PyValue from_hom, qo::mul(qq_again, w_hom_again));
    QO_TRY(PyValue selected, qo::add(from_het, from_hom));
    QO_TRY(PyValue q_sel, qo::truediv(selected, w_bar));

    QO_TRY(PyValue left, qo::sub(one, q_sel));
    QO_TRY(PyValue gained, qo::mul(mu, left));
    QO_TRY(PyValue q_next, qo::add(q_sel, gained));
    return qo::sub(q_next, q);
}

// The same change rearranged so that no two large terms cancel:
//
//   q' - q = mu (1 - q_sel) - p q s (h (1 - 2q) + q) / w
//
// The last factor is the sum of two non-negative terms (q <= 0.5). The
// literal form subtracts q from a q' that agrees with it in all but its last
// bits once the change is below q's rounding, so for a small mu it is zero
// or noise over a wide range of q (with h = 0 and mu = 1e-300 it is exactly
// 0 from q = 2^-54 down), and bisection on it stops at a false root.
double stable_change(double mu, double s, double h, double q) {
    const double p = 1.0 - q;
    const double w_het = 1.0 - h * s;
    const double w_hom = 1.0 - s;
    const double w_bar = (p * p + ((2.0 * p) * q) * w_het) + (q * q) * w_hom;
    const double q_sel = ((p * q) * w_het + (q * q) * w_hom) / w_bar;
    const double loss = ((p * q) * s) * (h * (1.0 - 2.0 * q) + q) / w_bar;
    return mu * (1.0 - q_sel) - loss;
}

// The root of the stable change between the smallest positive double and
// 0.5, or nothing when the ends do not bracket it. The midpoint is the
// geometric mean while the ends are orders of magnitude apart, then the
// arithmetic mean: about 11 + 53 halvings pin down any root, however small.
qo::Result<std::optional<double>> stable_root(double mu, double s, double h) {
    double lo = std::numeric_limits<double>::denorm_min();
    double hi = 0.5;
    const double f_lo = stable_change(mu, s, h, lo);
    if (f_lo == 0.0) return lo;
    if (!(f_lo > 0.0) || !(stable_change(mu, s, h, hi) < 0.0)) return std::optional<double>();
    for (int i = 0; i < 400; ++i) {
        const double mid = 4.0 * lo < hi ? std::sqrt(lo) * std::sqrt(hi) : 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        QO_CHECK(qo::count_work_step());
        const double f_mid = stable_change(mu, s, h, mid);
        if (f_mid == 0.0) return mid;
        (f_mid > 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The literal bisection's value stands whenever it shows the same 12
// digits as the stable root, so every answer it gets right is unchanged to
// the last bit. Where they differ the literal value is wrong where it is
// shown: its change loses the root's last digits to rounding (about one
// input in a hundred over the documented ranges), it stopped on its halving
// budget (400 halvings of [0, 0.5] do not resolve a root below about
// 2^-349), or it met a false root of the rounded change. The stable root is
// then the answer.
qo::Result<bool> same_digits(double a, double b) {
    QO_TRY(PyValue shown_a, normalize_number(float_value(a)));
    QO_TRY(PyValue shown_b, normalize_number(float_value(b)));
    return qo::eq(shown_a, shown_b);
}

}  // namespace

PyResult bio_mutation_selection_balance(PyValue mu, PyValue s, PyValue h) {
    QO_CHECK(check_finite_one("mu", mu));
    QO_TRY(bool mu_ok, qo::lt(int_value(0), mu));
    if (mu_ok) {
        QO_TRY(mu_ok, qo::le(mu, float_value(0.01)));
    }
    QO_CHECK(require(mu_ok, "mu must lie in (0, 0.01]"));
    QO_TRY(const bool s_ok, number_between(s, 0.01, 1.0));
    QO_CHECK(require(s_ok, "s must lie in [0.01, 1]"));
    QO_TRY(const bool h_ok, number_between(h, 0.0, 1.0));
    QO_CHECK(require(h_ok, "h must lie in [0, 1]"));

    const PyValue change = PyValue::new_function(
        [mu, s, h](std::span<const PyValue> args) -> PyResult { return balance_change(mu, s, h, args[0]); });
    const std::array<PyValue, 1> half{float_value(0.5)};
    QO_TRY(PyValue at_half, qo::call(change, half));
    QO_TRY(bool falls, qo::lt(at_half, int_value(0)));
    QO_CHECK(require(falls, "mutation is too strong relative to selection: no low-frequency balance"));

    QO_TRY(PyValue q_eq, bisect_root(change, float_value(0.0), float_value(0.5), int_value(400)));
    QO_TRY(const double mu_f, mu.to_f64());
    QO_TRY(const double s_f, s.to_f64());
    QO_TRY(const double h_f, h.to_f64());
    QO_TRY(const double literal, q_eq.to_f64());
    QO_TRY(const std::optional<double> root, stable_root(mu_f, s_f, h_f));
    if (root) {
        QO_TRY(const bool same, same_digits(literal, *root));
        if (!same) q_eq = float_value(*root);
    }
    return make_result(PyValue::new_dict({{PyValue::new_str("q_eq"), q_eq}}));
}

}  // namespace orvane
