// k-mer counts of a DNA or RNA sequence: windows, distinct words, the highest
// count and the alphabetically first word that has it.
#include <cstdint>

#include "procedures/sequences/kmer_tally.h"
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

bool is_integer(const PyValue& v) { return v.is(qo::Kind::Bool) || v.is(qo::Kind::Int) || v.is(qo::Kind::BigInt); }

// 1 <= k <= n, compared left to right and stopping at the first false part.
qo::Result<bool> k_in_range(const PyValue& k, const PyValue& n) {
    if (!is_integer(k)) return false;
    QO_TRY(const bool above_zero, qo::le(PyValue::from_i64(1), k));
    if (!above_zero) return false;
    return qo::le(k, n);
}

}  // namespace

// The count table of the runtime's version gets one slice (stop i + k) and
// one stored count + 1 per window; finding the largest count and the least
// leading word compares len - 1 values of each list. The tally gives the same
// numbers and the work steps are counted as those operations would.
PyResult bio_kmer_counts(PyValue seq, PyValue k) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "NUC"));
    QO_TRY(const PyValue n, qo::len(s));
    QO_TRY(const bool k_ok, k_in_range(k, n));
    QO_CHECK(require(k_ok, "k must be a whole number between 1 and the sequence length"));
    QO_TRY(const int64_t width, k.to_i64());
    const auto windows = static_cast<uint64_t>(n.as_int() - width + 1);
    QO_CHECK(detail::count_work_steps(2 + 2 * windows));
    const detail::KmerTally tally = detail::tally_kmers(s.str(), static_cast<size_t>(width));
    QO_CHECK(detail::count_work_steps(static_cast<uint64_t>(tally.distinct - 1 + tally.leaders - 1)));
    QO_TRY(const PyValue rest, qo::sub(n, k));
    QO_TRY(const PyValue total, qo::add(rest, PyValue::from_i64(1)));
    return dict_of({{"total", total},
                    {"distinct", PyValue::from_i64(tally.distinct)},
                    {"max_count", PyValue::from_i64(tally.max_count)},
                    {"most_frequent", PyValue::new_str(tally.most_frequent)}});
}

}  // namespace orvane
