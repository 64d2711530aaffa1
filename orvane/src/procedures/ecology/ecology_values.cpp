// The ecology procedures' small helpers: result dicts, integer tests and
// tallies of a counts list.
#include "procedures/ecology/ecology_values.h"

#include <vector>

#include "qo/py/builtins.h"
#include "qo/py/compare.h"

namespace orvane::ecology {

// Wraps runtime values and builtins so that the ecology procedures can build results, read lists
// and tally counts in one way. The helpers keep no state, and those that call a fallible builtin
// pass its error on to the caller.
PyValue dict_of(std::initializer_list<std::pair<std::string_view, PyValue>> entries) {
    std::vector<std::pair<PyValue, PyValue>> pairs;
    pairs.reserve(entries.size());
    for (const auto& [key, value] : entries) pairs.emplace_back(PyValue::new_str(key), value);
    return PyValue::new_dict(std::move(pairs));
}

bool is_integer_value(const PyValue& v) {
    return v.is(qo::Kind::Int) || v.is(qo::Kind::BigInt) || v.is(qo::Kind::Bool);
}

// Returns a reference into the list's own storage, so the list must stay alive while it is used.
// The kind is not tested here; bio_beta_diversity, for one, tests it before calling.
const qo::ValueVec& list_items(const PyValue& list) { return list.list().items; }

int64_t count_equal(const PyValue& list, int64_t k) {
    const PyValue target = PyValue::from_i64(k);
    int64_t tally = 0;
    for (const PyValue& item : list_items(list))
        if (qo::eq(item, target)) ++tally;
    return tally;
}

PyResult total_of(const PyValue& list) { return qo::builtin_sum(list); }

PyResult fraction_float(const PyValue& num, const PyValue& den) {
    const PyValue pair[] = {num, den};
    QO_TRY(PyValue q, qo::builtin_fraction(pair));
    return qo::builtin_float(q);
}

}  // namespace orvane::ecology
