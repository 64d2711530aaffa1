// Placeholders until the ecology procedures are written; delete this file then.
#include "procedures/ecology/ecology_procedures.h"

namespace orvane {

namespace {
// Builds the one failure that the stubs below hand back. The error travels in the unexpected side
// of the result, so a caller sees a failed call and not an empty answer.
PyResult pending() { return std::unexpected(qo::PyError::other("not built yet")); }
}  // namespace

// The parameters stay unnamed because nothing reads them, so even bad input gets the same error.
// Their number and types still have to match the declaration: a different list would define a
// separate overload and leave the declared function without a body.
PyResult bio_ace(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_beta_diversity(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_brillouin_diversity(PyValue, PyValue) { return pending(); }
PyResult bio_chao1(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_dominance_indices(PyValue, PyValue) { return pending(); }
PyResult bio_faith_pd(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_goods_coverage(PyValue) { return pending(); }
PyResult bio_petersen_estimate(PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_rarefaction(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_richness_indices(PyValue, PyValue) { return pending(); }
PyResult bio_schumacher_eschmeyer(PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_shannon_diversity(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_simpson_diversity(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_species_area(PyValue, PyValue, PyValue) { return pending(); }

}  // namespace orvane
