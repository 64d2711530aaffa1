// Placeholders until the kinetics procedures are written; delete this file then.
#include "procedures/kinetics/kinetics_procedures.h"

namespace orvane {

namespace {
// Answers each kinetics entry point below with one shared failure: the arguments are left unnamed
// and unread, and pending() returns an error of the "other" kind with the text "not built yet", so
// callers receive a failed PyResult whatever data they pass, even malformed data.
PyResult pending() { return std::unexpected(qo::PyError::other("not built yet")); }
}  // namespace

PyResult bio_competitive_inhibition_fit(PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_eadie_hofstee(PyValue, PyValue) { return pending(); }
PyResult bio_hanes_woolf(PyValue, PyValue) { return pending(); }
PyResult bio_hill_fit(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_hill_plot(PyValue, PyValue) { return pending(); }
PyResult bio_lineweaver_burk(PyValue, PyValue) { return pending(); }
PyResult bio_michaelis_menten_fit(PyValue, PyValue) { return pending(); }
PyResult bio_michaelis_menten_progress(PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_michaelis_menten_time(PyValue, PyValue, PyValue, PyValue, PyValue) { return pending(); }

}  // namespace orvane
