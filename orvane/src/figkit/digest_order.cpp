// sort_by_count_desc.
#include "figkit/digest_order.h"

#include <algorithm>

namespace orvane::figkit {

// Reorders the caller's records in place; the stable sort is what leaves ties in the order they
// came.
void sort_by_count_desc(std::vector<DigestRecord>& records) {
    if (records.size() < 2) return;
    std::stable_sort(records.begin(), records.end(),
                     [](const DigestRecord& a, const DigestRecord& b) { return a.sites > b.sites; });
}

}  // namespace orvane::figkit
