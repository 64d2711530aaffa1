// bio_tree_count: the number of labelled bifurcating trees on n taxa,
// (2n - 3)!! rooted or (2n - 5)!! unrooted, exact (a BigInt past 64 bits).
#include <string>

#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"

namespace orvane {

namespace {

using qo::Kind;

PyValue i(int64_t x) { return PyValue::from_i64(x); }

// m (m - 2) (m - 4) ... over the factors above 1; 1 when m <= 1.
PyResult double_factorial(PyValue m) {
    PyValue r = i(1);
    for (;;) {
        QO_TRY(const bool more, qo::lt(i(1), m));
        if (!more) return r;
        QO_TRY(r, qo::mul(r, m));
        QO_TRY(m, qo::sub(m, i(2)));
    }
}

}  // namespace

PyResult bio_tree_count(PyValue n, PyValue rooted) {
    const PyValue rooted_word = PyValue::new_str("rooted");
    const bool is_rooted = qo::eq(rooted, rooted_word);
    QO_CHECK(require(is_rooted || qo::eq(rooted, PyValue::new_str("unrooted")), "rooted must be rooted or unrooted"));
    const int64_t least = is_rooted ? 2 : 3;

    // An integer, at least the least n, at most 100: tested in this order.
    bool valid = n.is(Kind::Bool) || n.is(Kind::Int) || n.is(Kind::BigInt);
    if (valid) {
        QO_TRY(valid, qo::le(i(least), n));
    }
    if (valid) {
        QO_TRY(valid, qo::le(n, i(100)));
    }
    QO_CHECK(require(valid, "n must be a whole number of taxa from " + std::to_string(least) + " to 100"));

    QO_TRY(const PyValue twice, qo::mul(i(2), n));
    QO_TRY(PyValue m, qo::sub(twice, i(is_rooted ? 3 : 5)));
    QO_TRY(PyValue count, double_factorial(std::move(m)));
    return PyValue::new_dict({{PyValue::new_str("count"), std::move(count)}});
}

}  // namespace orvane
