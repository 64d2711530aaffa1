// Joining texts and extending argument lists for the procedures.
#include "runner/value_helpers.h"

#include "qo/py/iter.h"

namespace orvane {

// Builds texts in a single allocation and drains runtime iterables into argument lists.
std::string join_strings(std::span<const std::string_view> parts, std::string_view separator) {
    size_t size = 0;
    // Counts one separator too many, so the reserve is an upper bound: "a" and "b" with ", "
    // reserve 6 and fill 4.
    for (std::string_view part : parts) size += part.size() + separator.size();
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

qo::Status extend_values(std::vector<PyValue>& values, const PyValue& iterable) {
    // A value that cannot be iterated returns its error here, before values grows.
    QO_TRY(qo::ValueIter it, qo::iter(iterable));
    while (std::optional<PyValue> item = it.next()) values.push_back(std::move(*item));
    return {};
}

}  // namespace orvane
