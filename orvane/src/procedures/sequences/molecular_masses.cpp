// Average molecular masses of proteins and of single- or double-stranded
// DNA and RNA.
#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/containers.h"
#include "qo/py/methods.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using detail::dict_of;
using detail::equals_text;

PyResult bio_protein_mass(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue table, amino_acid_masses());
    QO_TRY(const PyValue mass, sum_masses(s, table));
    return make_result(dict_of({{"mass", mass}}));
}

PyResult bio_nucleic_acid_mass(PyValue seq, PyValue molecule, PyValue strands) {
    const bool dna = equals_text(molecule, "DNA");
    QO_CHECK(require(dna || equals_text(molecule, "RNA"), "molecule must be DNA or RNA"));
    const bool double_stranded = equals_text(strands, "double");
    QO_CHECK(require(double_stranded || equals_text(strands, "single"), "strands must be single or double"));
    // The molecule's name is the alphabet the sequence must use.
    QO_TRY(const PyValue s, check_sequence(seq, PyValue::new_str("seq"), molecule));
    QO_TRY(const PyValue table, dna ? dna_nmp_masses() : rna_nmp_masses());
    QO_TRY(PyValue mass, sum_masses(s, table));
    if (double_stranded) {
        // The partner strand is not reversed: its mass does not depend on order.
        QO_TRY(const PyValue pairing, dna ? dna_complement_table() : rna_complement_table());
        QO_TRY(const PyValue partner, qo::call_method(s, "translate", {&pairing, 1}));
        QO_TRY(const PyValue partner_mass, sum_masses(partner, table));
        QO_TRY(mass, qo::iadd(mass, partner_mass));
    }
    return make_result(dict_of({{"mass", mass}}));
}

}  // namespace orvane
