// dict_update: the entries of a Dict, or of a sequence of pairs, stored into
// a Dict in order.
#include <string>
#include <utility>

#include "qo/py/containers.h"
#include "qo/py/iter.h"

namespace qo {

namespace {

Status update_from_dict(const PyValue& target, DictObj& source) {
    // Copied first and stored after the read access ends: a dict updated
    // from itself is read and written in turn, never both at once.
    std::vector<std::pair<PyValue, PyValue>> entries;
    {
        ReadGuard guard(source);
        entries = source.entries;
    }
    for (auto& [k, v] : entries) QO_CHECK(set_item(target, k, std::move(v)));
    return {};
}

Status update_from_pairs(const PyValue& target, const PyValue& source) {
    QO_TRY(auto elements, collect_items(source));
    for (const PyValue& element : elements) {
        QO_TRY(auto pair, collect_items(element));
        if (pair.size() != 2)
            return fail(PyError::value("dictionary update sequence element has length " +
                                       std::to_string(pair.size()) + "; 2 is required"));
        QO_CHECK(set_item(target, pair[0], std::move(pair[1])));
    }
    return {};
}

}  // namespace

Status dict_update(const PyValue& target, const PyValue& source) {
    switch (source.kind()) {
        case Kind::Dict: return update_from_dict(target, source.dict());
        case Kind::List:
        case Kind::Tuple: return update_from_pairs(target, source);
        default: return fail(PyError::type("'object' is not a mapping"));
    }
}

}  // namespace qo
