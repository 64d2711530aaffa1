// Closed-population size from marked and recaptured animals: the Petersen
// maximum-likelihood size of one experiment, and the Schumacher-Eschmeyer
// estimate of repeated samples. Both are exact until the final conversion.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/ecology_values.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"

namespace orvane {

using namespace ecology;

namespace {

// A value the whole-number tests can read: a real number, not a NaN or an
// infinity (whose int() would fail as an internal error, not a refusal).
bool readable_number(const PyValue& v) {
    // Other kinds, such as Str, give false and not an error, so check_occasion can refuse them
    // with its own message.
    switch (v.kind()) {
        case qo::Kind::Bool:
        case qo::Kind::Int:
        case qo::Kind::BigInt:
        case qo::Kind::Fraction: return true;
        case qo::Kind::Float: return std::isfinite(v.as_float());
        default: return false;
    }
}

// float(v) == int(v): a whole value.
qo::Result<bool> is_whole(const PyValue& v) {
    if (!readable_number(v)) return false;
    // 12.0 converts to 12 and compares equal, while 12.5 is cut to 12 and does not, so whole
    // Floats and Fractions pass as well as Ints.
    QO_TRY(PyValue as_float, qo::builtin_float(v));
    QO_TRY(PyValue as_int, qo::builtin_int(v));
    return qo::eq(as_float, as_int);
}

// One occasion's catch c, recaptures r and marked animals at large m.
qo::Status check_occasion(const PyValue& c, const PyValue& r, const PyValue& m) {
    const PyValue zero = PyValue::from_i64(0);
    QO_TRY(bool catch_ok, is_whole(c));
    // The range is compared only once the value is known to be a whole number, so an unreadable
    // kind never reaches qo::le. The flag then carries the result of both tests into one message.
    if (catch_ok) {
        QO_TRY(catch_ok, qo::le(PyValue::from_i64(1), c));
    }
    QO_CHECK(require(catch_ok, "catches must be whole numbers >= 1"));
    QO_TRY(bool recaptures_ok, is_whole(r));
    if (recaptures_ok) {
        QO_TRY(recaptures_ok, qo::le(zero, r));
    }
    if (recaptures_ok) {
        // The upper bound relies on c having passed its own check above. A recapture count equal
        // to the catch is allowed.
        QO_TRY(recaptures_ok, qo::le(r, c));
    }
    QO_CHECK(require(recaptures_ok, "recaptures must be whole numbers from 0 to the catch"));
    QO_TRY(bool marked_ok, is_whole(m));
    // Zero is allowed: an occasion with no marked animals at large adds 0 to both sums of the
    // estimate.
    if (marked_ok) {
        QO_TRY(marked_ok, qo::le(zero, m));
    }
    QO_CHECK(require(marked_ok, "marked animals at large must be whole numbers >= 0"));
    return {};
}

PyResult exact_sum(const std::vector<PyValue>& terms) {
    return qo::builtin_sum(PyValue::new_list(terms));
}

}  // namespace

PyResult bio_petersen_estimate(PyValue M, PyValue C, PyValue R, PyValue /*ceil*/) {
    // Pairing each value with its name lets one loop name the argument at fault. They are tested
    // in the order M, C, R, so the first bad one is reported.
    const std::pair<const PyValue*, std::string_view> inputs[] = {{&M, "M"}, {&C, "C"}, {&R, "R"}};
    for (const auto& [value, name] : inputs) {
        // A whole Float such as 12.0 is refused here, unlike in the repeated-sample estimate,
        // while a Bool counts as an integer.
        bool valid = is_integer_value(*value);
        if (valid) {
            QO_TRY(valid, qo::le(PyValue::from_i64(1), *value));
        }
        QO_CHECK(require(valid, std::string(name) + " must be a whole number >= 1"));
    }
    const PyValue pair[] = {M, C};
    // R may not exceed either number, so comparing it with the smaller one covers both.
    QO_TRY(PyValue smaller, qo::builtin_minmax(pair, false));
    QO_TRY(bool too_many, qo::lt(smaller, R));
    QO_CHECK(require(!too_many, "R cannot exceed M or C"));
    QO_TRY(PyValue product, qo::mul(M, C));
    // Floor division keeps the result an integer: M = 100, C = 60, R = 9 gives 6000 / 9, rounded
    // down to 666. R is at least 1 by now, so the divisor is not zero, and since R is at most the
    // smaller input, the result is never below the larger one.
    QO_TRY(PyValue n_mle, qo::floordiv(product, R));
    return dict_of({{"N_mle", n_mle}});
}

PyResult bio_schumacher_eschmeyer(PyValue C, PyValue R, PyValue M, PyValue /*schnabel*/) {
    const bool lists = C.is(qo::Kind::List) && R.is(qo::Kind::List) && M.is(qo::Kind::List);
    // The test of lists comes first so that list_items is not called on another kind.
    const bool matched = lists && list_items(C).size() == list_items(R).size() &&
                         list_items(R).size() == list_items(M).size() && list_items(C).size() >= 2;
    QO_CHECK(require(matched, "C, R and M need one value per sampling occasion (at least 2)"));
    const qo::ValueVec cs = list_items(C);
    const qo::ValueVec rs = list_items(R);
    const qo::ValueVec ms = list_items(M);
    // Every occasion is checked before any arithmetic, so the int conversions below cannot cut off
    // a fractional part.
    for (size_t t = 0; t < cs.size(); ++t) QO_CHECK(check_occasion(cs[t], rs[t], ms[t]));

    std::vector<PyValue> recaptured;  // Fraction(R_t M_t)
    std::vector<PyValue> weighted;    // Fraction(C_t M_t^2)
    for (size_t t = 0; t < cs.size(); ++t) {
        // Whole Floats become integers here, which keeps the products and the square exact.
        QO_TRY(PyValue c, qo::builtin_int(cs[t]));
        QO_TRY(PyValue r, qo::builtin_int(rs[t]));
        QO_TRY(PyValue m, qo::builtin_int(ms[t]));
        QO_TRY(PyValue rm, qo::mul(r, m));
        QO_TRY(PyValue rm_fraction, qo::builtin_fraction(std::span<const PyValue>(&rm, 1)));
        recaptured.push_back(std::move(rm_fraction));
        QO_TRY(PyValue m_squared, qo::pow(m, PyValue::from_i64(2)));
        QO_TRY(PyValue cm2, qo::mul(c, m_squared));
        QO_TRY(PyValue cm2_fraction, qo::builtin_fraction(std::span<const PyValue>(&cm2, 1)));
        weighted.push_back(std::move(cm2_fraction));
    }
    QO_TRY(PyValue den, exact_sum(recaptured));
    // No term is negative, so the sum is zero exactly when no occasion has both recaptures and
    // marked animals. Refusing that case protects the division below.
    QO_TRY(bool positive, qo::lt(PyValue::from_i64(0), den));
    QO_CHECK(require(positive, "no marked animal was ever recaptured: the population cannot be estimated"));
    QO_TRY(PyValue num, exact_sum(weighted));
    // With C = 10, 20, 30, R = 0, 4, 8 and M = 0, 10, 24, num is 0 + 2000 + 17280 = 19280 and den
    // is 0 + 40 + 192 = 232, so N is about 83.1. Both sums are Fractions, so the quotient is exact
    // and only the conversion to Float rounds.
    QO_TRY(PyValue estimate, qo::truediv(num, den));
    QO_TRY(PyValue estimate_float, qo::builtin_float(estimate));
    return dict_of({{"N", estimate_float}});
}

}  // namespace orvane
