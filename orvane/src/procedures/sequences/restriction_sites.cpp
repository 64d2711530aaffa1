// Cut positions and fragment lengths of a linear DNA under one restriction
// enzyme of the table.
#include <string>
#include <string_view>
#include <vector>

#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/containers.h"
#include "qo/py/methods.h"
#include "runner/argument_checks.h"

namespace orvane {

using detail::dict_of;

namespace {

PyValue i(int64_t x) { return PyValue::from_i64(x); }

// 1-based positions of the first base after each cut, one per occurrence of
// the site (overlaps included). The runtime's version tests startswith at
// every start index; a search from just past each hit finds the same starts.
// Counted steps: the range end len(S) - len(site) + 1, then i + c + 1 per hit.
qo::Result<std::vector<PyValue>> cut_positions(std::string_view s, std::string_view site, const PyValue& cut) {
    QO_CHECK(detail::count_work_steps(2));
    std::vector<PyValue> positions;
    for (size_t at = s.find(site); at != std::string_view::npos; at = s.find(site, at + 1)) {
        QO_TRY(const PyValue after, qo::add(i(static_cast<int64_t>(at)), cut));
        QO_TRY(PyValue position, qo::add(after, i(1)));
        positions.push_back(std::move(position));
    }
    return positions;
}

// bounds = [1] + positions + [len(S) + 1]; fragment k = bounds[k + 1] - bounds[k].
PyResult fragment_lengths(const PyValue& positions, const PyValue& n) {
    QO_TRY(const PyValue end, qo::add(n, i(1)));
    QO_TRY(const PyValue head, qo::add(PyValue::new_list({i(1)}), positions));
    QO_TRY(const PyValue bounds, qo::add(head, PyValue::new_list({end})));
    const std::vector<PyValue>& b = bounds.list().items;
    QO_CHECK(detail::count_work_steps(1));  // the range end len(bounds) - 1
    std::vector<PyValue> fragments;
    fragments.reserve(b.size() - 1);
    for (size_t k = 0; k + 1 < b.size(); ++k) {
        QO_CHECK(detail::count_work_steps(1));  // the index k + 1
        QO_TRY(PyValue length, qo::sub(b[k + 1], b[k]));
        fragments.push_back(std::move(length));
    }
    return PyValue::new_list(std::move(fragments));
}

}  // namespace

PyResult bio_restriction_sites(PyValue seq, PyValue enzyme) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "DNA"));
    QO_TRY(const PyValue enzymes, restriction_enzymes());
    QO_TRY(const bool known, qo::contains(enzymes, enzyme));
    if (!known) {
        QO_TRY(const PyValue names, qo::call_method(PyValue::new_str(", "), "join", {&enzymes, 1}));
        return require(false, "enzyme must be one of " + std::string(names.str()));
    }
    QO_TRY(const PyValue entry, qo::get_item(enzymes, enzyme));
    QO_TRY(const PyValue site, qo::get_item(entry, i(0)));
    QO_TRY(const PyValue cut, qo::get_item(entry, i(1)));
    QO_TRY(std::vector<PyValue> found, cut_positions(s.str(), site.str(), cut));
    const PyValue positions = PyValue::new_list(std::move(found));
    QO_TRY(const PyValue n_sites, qo::len(positions));
    QO_TRY(const PyValue n, qo::len(s));
    QO_TRY(const PyValue fragments, fragment_lengths(positions, n));
    return dict_of({{"n_sites", n_sites}, {"positions", positions}, {"fragments", fragments}});
}

}  // namespace orvane
