// The two protein alignments under BLOSUM62 with affine gaps.
#include "procedures/alignment/alignment_core.h"
#include "orvane/procedures/alignment/alignment_procedures.h"
#include "procedures/alignment/alignment_steps.h"
#include "procedures/alignment/blosum62.h"

namespace orvane {

namespace {

// Scores two protein sequences with a fixed substitution scorer, so callers supply only the gap
// scores. Both entry points hand their arguments and a mode text to one helper, which checks the
// sequences, the size and the gaps in that order and stops at the first error. Unlike the
// match/mismatch path, local mode needs no extra check here.
PyResult protein_alignment(PyValue seq1, PyValue seq2, PyValue open, PyValue extend, std::string_view mode) {
    QO_TRY(const CheckedSequences seqs, check_both_sequences(seq1, seq2, "PROTEIN"));
    QO_CHECK(check_alignment_size(seqs.seq1, seqs.seq2, parameter_dict({{"open", open}, {"extend", extend}})));
    QO_CHECK(check_affine_gaps(open, extend));
    return alignment_score_result(seqs, make_blosum62_scorer(), open, extend, mode);
}

}  // namespace

PyResult bio_protein_global_blosum62(PyValue seq1, PyValue seq2, PyValue open, PyValue extend) {
    return protein_alignment(std::move(seq1), std::move(seq2), std::move(open), std::move(extend), "global");
}

PyResult bio_protein_local_blosum62(PyValue seq1, PyValue seq2, PyValue open, PyValue extend) {
    return protein_alignment(std::move(seq1), std::move(seq2), std::move(open), std::move(extend), "local");
}

}  // namespace orvane
