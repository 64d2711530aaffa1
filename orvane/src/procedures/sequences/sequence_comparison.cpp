// Letter-by-letter comparison of two sequences: the Hamming (p-)distance of
// aligned sequences and the unit-cost edit (Levenshtein) distance.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_text.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "runner/argument_checks.h"

namespace orvane {

using detail::dict_of;

namespace {

// Wagner-Fischer over two rows. Each cell takes the least of three exact
// integer candidates; it counts the work of the runtime's version: three
// additions and the two comparisons of min() over three values.
int64_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<int64_t> previous(b.size() + 1);
    std::iota(previous.begin(), previous.end(), int64_t{0});
    std::vector<int64_t> current(b.size() + 1);
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int64_t>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int64_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

PyResult bio_hamming_distance(PyValue seq1, PyValue seq2) {
    QO_TRY(const PyValue a, check_sequence(seq1, "seq1", "ANY"));
    QO_TRY(const PyValue b, check_sequence(seq2, "seq2", "ANY"));
    QO_TRY(const PyValue n, qo::len(a));
    QO_TRY(const PyValue n2, qo::len(b));
    QO_CHECK(require(qo::eq(n, n2), "the two aligned sequences must have the same length"));
    const std::string_view x = a.str();
    const std::string_view y = b.str();
    int64_t differing = 0;
    for (size_t k = 0; k < x.size(); ++k) differing += x[k] != y[k] ? 1 : 0;
    // One counted addition per differing site, as a sum of ones counts them.
    QO_CHECK(detail::count_work_steps(static_cast<uint64_t>(differing)));
    const PyValue mismatches = PyValue::from_i64(differing);
    QO_TRY(const PyValue p_distance, qo::truediv(mismatches, n));
    QO_TRY(const PyValue same, qo::sub(n, mismatches));
    QO_TRY(const PyValue identity, qo::truediv(same, n));
    return dict_of({{"mismatches", mismatches}, {"p_distance", p_distance}, {"identity", identity}});
}

PyResult bio_edit_distance(PyValue seq1, PyValue seq2) {
    QO_TRY(const PyValue a, check_sequence(seq1, "seq1", "ANY"));
    QO_TRY(const PyValue b, check_sequence(seq2, "seq2", "ANY"));
    QO_TRY(const PyValue n1, qo::len(a));
    QO_TRY(const PyValue n2, qo::len(b));
    QO_TRY(const PyValue cells, qo::mul(n1, n2));
    QO_TRY(const bool small_enough, qo::le(cells, PyValue::from_i64(4'000'000)));
    QO_CHECK(require(small_enough, "sequences too long (length product at most 4 000 000)"));
    QO_CHECK(detail::count_work_steps(5 * static_cast<uint64_t>(cells.as_int())));
    const int64_t distance = edit_distance(a.str(), b.str());
    return dict_of({{"distance", PyValue::from_i64(distance)}});
}

}  // namespace orvane
