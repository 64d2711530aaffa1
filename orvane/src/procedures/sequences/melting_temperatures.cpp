// Melting temperatures of DNA: the Wallace rule for short primers and the
// nearest-neighbour model for duplexes.
#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_library.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using detail::call_with_texts;
using detail::dict_of;

namespace {

// Adds two separate count calls, so x and y must be different letters: passing the same one twice
// would double its count.
PyResult count_two(const PyValue& s, std::string_view x, std::string_view y) {
    QO_TRY(const PyValue nx, call_with_texts(s, "count", {x}));
    QO_TRY(const PyValue ny, call_with_texts(s, "count", {y}));
    return qo::add(nx, ny);
}

// The argument checks below receive their numbers in a tuple, so a single argument is wrapped as a
// tuple of one.
PyValue one_value(const PyValue& v) { return PyValue::new_tuple({v}); }

}  // namespace

// Two degrees for each A or T and four for each G or C, in integer arithmetic: ACGTG has two of
// the first and three of the second, giving 2 * 2 + 4 * 3 = 16.
PyResult bio_tm_wallace(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "DNA"));
    QO_TRY(const PyValue at, count_two(s, "A", "T"));
    QO_TRY(const PyValue gc, count_two(s, "G", "C"));
    QO_TRY(const PyValue at_part, qo::mul(PyValue::from_i64(2), at));
    QO_TRY(const PyValue gc_part, qo::mul(PyValue::from_i64(4), gc));
    QO_TRY(const PyValue tm, qo::add(at_part, gc_part));
    return dict_of({{"tm", tm}});
}

PyResult bio_tm_nearest_neighbor(PyValue seq, PyValue Na, PyValue dnac1, PyValue dnac2) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "DNA"));
    QO_TRY(const PyValue n, qo::len(s));
    // The model sums over N - 1 neighbouring pairs, so two bases, with one pair, are the shortest
    // sequence it can use.
    QO_TRY(const bool long_enough, qo::le(PyValue::from_i64(2), n));
    QO_CHECK(require(long_enough, "the sequence needs at least 2 bases"));
    QO_CHECK(check_positive(PyValue::new_str("Na"), one_value(Na)));
    QO_CHECK(check_positive(PyValue::new_str("dnac1"), one_value(dnac1)));
    // Unlike Na and dnac1, dnac2 may be zero, which leaves k equal to dnac1 before scaling; hence
    // a finite check plus a separate lower bound.
    QO_CHECK(check_finite(PyValue::new_str("dnac2"), one_value(dnac2)));
    QO_TRY(const bool dnac2_ok, qo::le(PyValue::from_i64(0), dnac2));
    QO_CHECK(require(dnac2_ok, "dnac2 must be zero or positive"));
    // A self-complementary duplex forms from one strand: its k uses dnac1 alone.
    QO_TRY(const PyValue partner, reverse_complement(s));
    // The comparison is strict because the logarithm of k is taken later: dnac1 = 25 with dnac2 =
    // 50 gives a half of 25 and is refused, while dnac2 = 40 leaves 25 - 20 = 5. A sequence such
    // as GAATTC equals its reverse complement and skips this test.
    if (!qo::eq(s, partner)) {
        QO_TRY(const PyValue half, qo::truediv(dnac2, PyValue::from_i64(2)));
        QO_TRY(const bool below, qo::lt(half, dnac1));
        QO_CHECK(require(below, "dnac1 must exceed dnac2/2 (k = c1 - c2/2 must be positive)"));
    }
    QO_TRY(const PyValue tm, tm_nearest_neighbor(s, Na, dnac1, dnac2));
    return make_result(dict_of({{"tm", tm}}));
}

}  // namespace orvane
