// set() and dict(). Both keep first-insertion order and find equal keys or
// items by linear scans with eq: containers have no hashing.
#include "qo/py/builtins.h"

#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "py/operand_rules.h"

namespace qo {

namespace {

// The (key, value) entries of a Dict, copied under a shared borrow.
std::vector<std::pair<PyValue, PyValue>> dict_entries(const PyValue& d) {
    ReadGuard guard(d.dict());
    return d.dict().entries;
}

Status store_pairs_of_items(const PyValue& target, const PyValue& x) {
    QO_TRY(const ValueVec elements, collect_items(x));
    for (const PyValue& element : elements) {
        QO_TRY(ValueVec pair, collect_items(element));
        if (pair.size() != 2)
            return fail(PyError::value("dictionary update sequence element has the wrong length"));
        QO_CHECK(set_item(target, pair[0], std::move(pair[1])));
    }
    return {};
}

}  // namespace

Result<PyValue> builtin_set(const PyValue& x) {
    QO_TRY(ValueVec items, collect_items(x));
    return PyValue::new_set(distinct_values(std::move(items)));
}

Result<PyValue> builtin_dict(const PyValue& x, std::span<const std::pair<PyValue, PyValue>> pairs) {
    PyValue result = PyValue::new_dict({});
    if (x.is(Kind::Dict)) {
        for (auto& [key, value] : dict_entries(x)) QO_CHECK(set_item(result, key, std::move(value)));
    } else {
        QO_CHECK(store_pairs_of_items(result, x));
    }
    for (const auto& [key, value] : pairs) QO_CHECK(set_item(result, key, value.clone()));
    return result;
}

}  // namespace qo
