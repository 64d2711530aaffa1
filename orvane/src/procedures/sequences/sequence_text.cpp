// Plain-number views of checked sequence texts and their tables.
#include "procedures/sequences/sequence_text.h"

#include <string>

namespace orvane::detail {

LetterCounts count_letters(std::string_view text) {
    LetterCounts counts;
    for (char c : text) ++counts.n[static_cast<unsigned char>(c)];
    return counts;
}

qo::Result<LetterValues> letter_values(const qo::PyValue& table) {
    if (!table.is(qo::Kind::Dict)) return qo::fail(qo::PyError::type("a letter table is required"));
    LetterValues out;
    qo::DictObj& dict = table.dict();
    qo::ReadGuard guard(dict);
    for (const auto& [key, value] : dict.entries) {
        if (!key.is(qo::Kind::Str) || key.str().size() != 1 || !value.is(qo::Kind::Float))
            return qo::fail(qo::PyError::type("a letter table is required"));
        const auto byte = static_cast<unsigned char>(key.str()[0]);
        if (byte >= 0x80) return qo::fail(qo::PyError::type("a letter table is required"));
        // The first equal key wins, as a Dict lookup finds it.
        if (out.present[byte]) continue;
        out.present[byte] = true;
        out.value[byte] = value.as_float();
    }
    return out;
}

}  // namespace orvane::detail
