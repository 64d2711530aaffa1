// The steps every alignment procedure shares: reading both sequences, the
// sign tests of the gap and match scores, and the final score dict.
#pragma once

#include <string_view>
#include <utility>

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

struct CheckedSequences {
    PyValue seq1;
    PyValue seq2;
};

// Both sequences upper-cased by check_sequence of the kind, seq1 first.
qo::Result<CheckedSequences> check_both_sequences(const PyValue& seq1, const PyValue& seq2, std::string_view kind);

// A Dict of the named parameters in order, for check_alignment_size.
PyValue parameter_dict(std::initializer_list<std::pair<std::string_view, PyValue>> params);

// "the gap score must be zero or negative" unless gap <= 0.
qo::Status check_linear_gap(const PyValue& gap);

// "gap scores must be zero or negative" unless open <= 0 and extend <= 0;
// extend is compared only when open passes.
qo::Status check_affine_gaps(const PyValue& open, const PyValue& extend);

// "the match score must be positive for a local alignment" unless 0 < match.
qo::Status check_local_match(const PyValue& match);

// align_dp of the checked sequences, as the result dict {"score": ...}.
PyResult alignment_score_result(const CheckedSequences& seqs, const PyValue& scorer, const PyValue& open,
                                const PyValue& extend, std::string_view mode);

}  // namespace orvane
