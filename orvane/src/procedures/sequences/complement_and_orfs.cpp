// Reverse complements and the open-reading-frame scan of one strand.
#include <string_view>
#include <vector>

#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "qo/py/containers.h"
#include "qo/py/methods.h"

namespace orvane {

PyResult reverse_complement(const PyValue& text) {
    QO_TRY(const PyValue table, dna_complement_table());
    QO_TRY(const PyValue complemented, qo::call_method(text, "translate", {&table, 1}));
    return qo::get_slice(complemented, std::nullopt, std::nullopt, -1);
}

// The scan reads codons as byte views of the checked (ASCII) text; it counts
// the work steps of the runtime's version: len - 2 once per frame, the stop
// index i + 3 of every codon's slice, and (i + 3) - start for every ORF.
PyResult scan_orfs(const PyValue& text) {
    if (!text.is(qo::Kind::Str) || !text.str_is_ascii())
        return qo::fail(qo::PyError::type("an ASCII sequence text is required"));
    QO_TRY(const PyValue stops, stop_codons());
    std::vector<std::string_view> stop_texts;
    for (const PyValue& s : stops.tuple().items)
        if (s.is(qo::Kind::Str)) stop_texts.push_back(s.str());
    auto is_stop = [&stop_texts](std::string_view codon) {
        for (std::string_view s : stop_texts)
            if (codon == s) return true;
        return false;
    };

    const std::string_view seq = text.str();
    const auto n = static_cast<int64_t>(seq.size());
    std::vector<PyValue> orfs;
    for (int64_t frame = 0; frame < 3; ++frame) {
        QO_CHECK(detail::count_work_steps(1));
        const int64_t bound = n - 2;
        int64_t start = -1;  // no ORF open
        for (int64_t i = frame; i < bound; i += 3) {
            QO_CHECK(detail::count_work_steps(1));
            const std::string_view codon = seq.substr(static_cast<size_t>(i), 3);
            if (start < 0) {
                if (codon == "ATG") start = i;
            } else if (is_stop(codon)) {
                QO_CHECK(detail::count_work_steps(2));
                orfs.push_back(PyValue::from_i64(i + 3 - start));
                start = -1;
            }
        }
    }
    return PyValue::new_list(std::move(orfs));
}

}  // namespace orvane
