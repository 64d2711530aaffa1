// Pairwise sequence alignment: the capability procedures. Each takes its arguments in the
// capability's order (a hidden option last) and returns its result dict, or
// a Value error whose message is meant for the user.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

PyResult bio_global_alignment_affine(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue open, PyValue extend);
PyResult bio_global_alignment_score(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue gap);
PyResult bio_local_alignment_affine(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue open, PyValue extend);
PyResult bio_local_alignment_score(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue gap);
PyResult bio_protein_global_blosum62(PyValue seq1, PyValue seq2, PyValue open, PyValue extend);
PyResult bio_protein_local_blosum62(PyValue seq1, PyValue seq2, PyValue open, PyValue extend);
PyResult bio_semiglobal_alignment_score(PyValue seq1, PyValue seq2, PyValue match, PyValue mismatch, PyValue gap);

}  // namespace orvane
