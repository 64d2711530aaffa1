// Placeholders until the phylogenetics procedures are written; delete this file then.
#include "procedures/phylogenetics/phylogenetics_procedures.h"

namespace orvane {

namespace {
// Each procedure hands back the same failed result through one shared helper, so a caller receives
// an error to propagate and never a made-up value.
PyResult pending() { return std::unexpected(qo::PyError::other("not built yet")); }
}  // namespace

// The parameters stay unnamed because no argument is read: even malformed input gets this error,
// not an argument error.
PyResult bio_fitch_parsimony(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_jukes_cantor_distance(PyValue, PyValue) { return pending(); }
PyResult bio_kimura_distance(PyValue, PyValue) { return pending(); }
PyResult bio_neighbor_joining(PyValue, PyValue) { return pending(); }
PyResult bio_robinson_foulds(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_tree_count(PyValue, PyValue) { return pending(); }
PyResult bio_upgma(PyValue, PyValue) { return pending(); }

}  // namespace orvane
