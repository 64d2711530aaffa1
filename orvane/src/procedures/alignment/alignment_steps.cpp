// The steps every alignment procedure shares: reading the sequences, the
// score sign tests and the result dict.
#include "procedures/alignment/alignment_steps.h"

#include <vector>

#include "procedures/alignment/alignment_core.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

// Checks the inputs of an alignment and wraps its score in a result. A check hands back its
// failure as an error, and an empty status otherwise. The sign checks have to run before
// alignment_score_result, which passes the scores on to align_dp without testing them again.
const PyValue zero_int = PyValue::from_i64(0);

}  // namespace

qo::Result<CheckedSequences> check_both_sequences(const PyValue& seq1, const PyValue& seq2, std::string_view kind) {
    QO_TRY(PyValue a, check_sequence(seq1, "seq1", kind));
    // Reached only when seq1 passed, so if both sequences are bad the caller sees the error for
    // seq1.
    QO_TRY(PyValue b, check_sequence(seq2, "seq2", kind));
    return CheckedSequences{std::move(a), std::move(b)};
}

PyValue parameter_dict(std::initializer_list<std::pair<std::string_view, PyValue>> params) {
    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.reserve(params.size());
    for (const auto& [name, value] : params) entries.emplace_back(PyValue::new_str(name), value);
    return PyValue::new_dict(std::move(entries));
}

qo::Status check_linear_gap(const PyValue& gap) {
    QO_TRY(const bool ok, qo::le(gap, zero_int));
    QO_CHECK(require(ok, "the gap score must be zero or negative"));
    return {};
}

qo::Status check_affine_gaps(const PyValue& open, const PyValue& extend) {
    QO_TRY(bool ok, qo::le(open, zero_int));
    // With open = 5 the sign error is reported straight away, even if extend could not be compared
    // with a number at all.
    if (ok) {
        QO_TRY(const bool extend_ok, qo::le(extend, zero_int));
        ok = extend_ok;
    }
    QO_CHECK(require(ok, "gap scores must be zero or negative"));
    return {};
}

qo::Status check_local_match(const PyValue& match) {
    // The test is strict: a match score of 0 is refused here, while the gap checks accept 0.
    QO_TRY(const bool ok, qo::lt(zero_int, match));
    QO_CHECK(require(ok, "the match score must be positive for a local alignment"));
    return {};
}

PyResult alignment_score_result(const CheckedSequences& seqs, const PyValue& scorer, const PyValue& open,
                                const PyValue& extend, std::string_view mode) {
    QO_TRY(PyValue score, align_dp(seqs.seq1, seqs.seq2, scorer, open, extend, PyValue::new_str(mode)));
    return make_result(PyValue::new_dict({{PyValue::new_str("score"), std::move(score)}}));
}

}  // namespace orvane
