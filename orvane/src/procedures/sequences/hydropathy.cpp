// GRAVY: the mean Kyte-Doolittle hydropathy of a protein's residues.
#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/containers.h"
#include "qo/py/repr.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using detail::dict_of;

// The scale values are summed in sequence order as sum() sums a list of
// Floats (compensated, no work steps); the table is read by byte, since every
// letter that passed the protein check is one of its keys.
PyResult bio_gravy(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue table, kyte_doolittle());
    QO_TRY(const detail::LetterValues scale, detail::letter_values(table));
    detail::CompensatedSum total;
    for (char c : s.str()) {
        const auto byte = static_cast<unsigned char>(c);
        if (!scale.present[byte]) return qo::fail(qo::PyError::key(qo::str_repr(std::string_view(&c, 1))));
        total.add(scale.value[byte]);
    }
    QO_TRY(const PyValue n, qo::len(s));
    QO_TRY(const PyValue gravy, qo::truediv(PyValue::from_f64(total.result()), n));
    return make_result(dict_of({{"gravy", gravy}}));
}

}  // namespace orvane
