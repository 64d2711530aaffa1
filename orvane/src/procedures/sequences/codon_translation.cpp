// Frame-1 translation of a DNA text through a codon table.
#include <string>
#include <string_view>
#include <unordered_map>

#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_text.h"
#include "qo/py/repr.h"

namespace orvane {

namespace {

// The table's Str entries by key text; the first equal key wins, as a Dict
// lookup finds it.
using CodonMap = std::unordered_map<std::string_view, std::string_view>;

qo::Result<CodonMap> codon_map(const PyValue& table) {
    if (!table.is(qo::Kind::Dict)) return qo::fail(qo::PyError::type("a codon table is required"));
    CodonMap map;
    qo::ReadGuard guard(table.dict());
    for (const auto& [key, value] : table.dict().entries) {
        if (!key.is(qo::Kind::Str)) continue;  // never equal to a codon text
        if (!value.is(qo::Kind::Str)) return qo::fail(qo::PyError::type("a codon table is required"));
        map.emplace(key.str(), value.str());
    }
    return map;
}

}  // namespace

// One work step per codon: the stop index i + 3 of its slice.
PyResult translate_codons(const PyValue& seq, const PyValue& table, bool truncate) {
    if (!seq.is(qo::Kind::Str) || !seq.str_is_ascii())
        return qo::fail(qo::PyError::type("an ASCII sequence text is required"));
    QO_TRY(const CodonMap map, codon_map(table));
    const std::string_view text = seq.str();
    std::string protein;
    protein.reserve(text.size() / 3 + 1);
    for (size_t i = 0; i < text.size(); i += 3) {
        QO_CHECK(detail::count_work_steps(1));
        const std::string_view codon = text.substr(i, 3);
        const auto hit = map.find(codon);
        if (hit == map.end()) return qo::fail(qo::PyError::key(qo::str_repr(codon)));
        protein.append(hit->second);
    }
    if (truncate) {
        const size_t stop = protein.find('*');
        if (stop != std::string::npos) protein.resize(stop);
    }
    return PyValue::new_str(std::move(protein));
}

}  // namespace orvane
