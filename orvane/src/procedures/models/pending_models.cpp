// Placeholders until the models procedures are written; delete this file then.
#include "procedures/models/models_procedures.h"

namespace orvane {

namespace {
PyResult pending() { return std::unexpected(qo::PyError::other("not built yet")); }
}  // namespace

PyResult bio_chemostat_steady_state(PyValue, PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_flux_balance_analysis(PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_leslie_growth_rate(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_leslie_projection(PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }

}  // namespace orvane
