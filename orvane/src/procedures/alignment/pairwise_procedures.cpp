// The five alignments of letter sequences under match/mismatch scores.
#include "procedures/alignment/alignment_core.h"
#include "orvane/procedures/alignment/alignment_procedures.h"
#include "procedures/alignment/alignment_steps.h"

namespace orvane {

namespace {

// The three linear-gap alignments: the gap scores both the first and every
// further position of a gap.
PyResult linear_alignment(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue gap,
                          std::string_view mode) {
    // Each check returns its error at once, so with several bad arguments the order here decides
    // which one is reported: sequences, size, gap, then match. The scorer is built only after all
    // of them pass.
    QO_TRY(const CheckedSequences seqs, check_both_sequences(seq1, seq2, "ANY"));
    // The values are copied into the dict under their parameter names, so match, mismatch and gap
    // are still usable by the checks and the scorer below.
    QO_CHECK(check_alignment_size(seqs.seq1, seqs.seq2,
                                  parameter_dict({{"match", match}, {"mismatch", mismatch}, {"gap", gap}})));
    QO_CHECK(check_linear_gap(gap));
    if (mode == "local") QO_CHECK(check_local_match(match));
    // The same value fills both gap slots: with a gap of -2, a run of three gap positions adds -6.
    return alignment_score_result(seqs, make_match_scorer(match, mismatch), gap, gap, mode);
}

// Here a gap's first position scores open and each further one extend: with open -5 and extend -1,
// a run of three positions adds -7. The steps and their order match linear_alignment, with the
// pair of gap scores checked together.
PyResult affine_alignment(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue open,
                          PyValue extend, std::string_view mode) {
    QO_TRY(const CheckedSequences seqs, check_both_sequences(seq1, seq2, "ANY"));
    QO_CHECK(check_alignment_size(
        seqs.seq1, seqs.seq2,
        parameter_dict({{"match", match}, {"mismatch", mismatch}, {"open", open}, {"extend", extend}})));
    QO_CHECK(check_affine_gaps(open, extend));
    // The extra test of match belongs to local mode alone; a global call goes straight on to the
    // scoring.
    if (mode == "local") QO_CHECK(check_local_match(match));
    return alignment_score_result(seqs, make_match_scorer(match, mismatch), open, extend, mode);
}

}  // namespace

PyResult bio_global_alignment_score(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue gap) {
    return linear_alignment(std::move(seq1), std::move(seq2), std::move(match), std::move(mismatch), std::move(gap),
                            "global");
}

// The mode text must be exactly "local": linear_alignment compares it to decide whether match
// needs its extra check.
PyResult bio_local_alignment_score(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue gap) {
    return linear_alignment(std::move(seq1), std::move(seq2), std::move(match), std::move(mismatch), std::move(gap),
                            "local");
}

// Takes the same path as the global score, without the local check of match; only the mode text
// handed to the scoring differs.
PyResult bio_semiglobal_alignment_score(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue gap) {
    return linear_alignment(std::move(seq1), std::move(seq2), std::move(match), std::move(mismatch), std::move(gap),
                            "semiglobal");
}

PyResult bio_global_alignment_affine(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue open,
                                     PyValue extend) {
    return affine_alignment(std::move(seq1), std::move(seq2), std::move(match), std::move(mismatch), std::move(open),
                            std::move(extend), "global");
}

PyResult bio_local_alignment_affine(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue open,
                                    PyValue extend) {
    return affine_alignment(std::move(seq1), std::move(seq2), std::move(match), std::move(mismatch), std::move(open),
                            std::move(extend), "local");
}

}  // namespace orvane
