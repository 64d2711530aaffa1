// Transcription, translation and reverse complement of nucleic acids.
#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_library.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "procedures/sequences/sequence_tables.h"
#include "qo/py/containers.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"

namespace orvane {

using detail::call_with_texts;
using detail::dict_of;
using detail::equals_text;

// Both strand choices are first brought to the coding strand, so one T to U replacement finishes
// either: coding ATGC becomes AUGC directly. The result is the mRNA in reading order.
PyResult bio_transcription(PyValue seq, PyValue strand) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "DNA"));
    const bool coding = equals_text(strand, "coding");
    QO_CHECK(require(coding || equals_text(strand, "template"), "strand must be coding or template"));
    PyValue sense = s;
    if (!coding) {
        // The mRNA pairs with the template and runs the opposite way, so the template must be
        // reversed as well as complemented: AACG gives CGTT, then CGUU.
        QO_TRY(sense, reverse_complement(s));
    }
    QO_TRY(const PyValue mrna, call_with_texts(sense, "replace", {"T", "U"}));
    return dict_of({{"mrna", mrna}});
}

PyResult bio_translation(PyValue seq, PyValue stops) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "NUC"));
    // An mRNA is read as the same codons in DNA letters.
    QO_TRY(const PyValue dna, call_with_texts(s, "replace", {"U", "T"}));
    QO_TRY(const PyValue n, qo::len(dna));
    // An incomplete last codon is an error, not a dropped tail: 7 bases leave a remainder of 1 and
    // are refused.
    QO_TRY(const PyValue leftover, qo::rem(n, PyValue::from_i64(3)));
    QO_CHECK(require(qo::eq(leftover, PyValue::from_i64(0)),
                     "the sequence length must be a multiple of 3 (whole codons read in frame 1)"));
    // Any spelling other than these two exact texts is refused. This test follows the length test,
    // so a call that breaks both rules reports the length.
    const bool truncate = equals_text(stops, "truncate");
    QO_CHECK(require(truncate || equals_text(stops, "show"), "stops must be show or truncate"));
    QO_TRY(const PyValue table, codon_table());
    QO_TRY(const PyValue protein, translate_codons(dna, table, truncate));
    // Measured on the returned protein and not derived from n / 3, so it stays right when
    // translation is cut short.
    QO_TRY(const PyValue length, qo::len(protein));
    return dict_of({{"protein", protein}, {"length", length}});
}

PyResult bio_reverse_complement(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "DNA"));
    QO_TRY(const PyValue revcomp, reverse_complement(s));
    return dict_of({{"revcomp", revcomp}});
}

}  // namespace orvane
