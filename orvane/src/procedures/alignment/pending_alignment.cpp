// Placeholders until the alignment procedures are written; delete this file then.
#include "procedures/alignment/alignment_procedures.h"

namespace orvane {

namespace {
// Gives each alignment entry point a body that fails in the same way: the arguments are ignored
// and the shared helper returns an error value. No sequence or score is checked, so even invalid
// input gets this error and not a more specific refusal.
PyResult pending() { return std::unexpected(qo::PyError::other("not built yet")); }
}  // namespace

PyResult bio_global_alignment_affine(PyValue, PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_global_alignment_score(PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_local_alignment_affine(PyValue, PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_local_alignment_score(PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_protein_global_blosum62(PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_protein_local_blosum62(PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_semiglobal_alignment_score(PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }

}  // namespace orvane
