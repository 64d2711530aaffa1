// The longest open reading frame over both strands, and the GC content.
#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_library.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/containers.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"

namespace orvane {

using detail::call_with_texts;
using detail::dict_of;

// Both strands go through the same scan, the second as the reverse complement, and the two lists
// of lengths are joined. Nothing removes duplicates, so orf_count is the total over both strands,
// and a sequence equal to its own reverse complement has each frame counted twice.
PyResult bio_longest_orf(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "DNA"));
    QO_TRY(const PyValue forward, scan_orfs(s));
    QO_TRY(const PyValue partner, reverse_complement(s));
    QO_TRY(const PyValue backward, scan_orfs(partner));
    QO_TRY(const PyValue orfs, qo::add(forward, backward));
    QO_TRY(const PyValue count, qo::len(orfs));
    PyValue best = PyValue::from_i64(0);
    PyValue protein_length = PyValue::from_i64(0);
    // The maximum of an empty list is an error, so without any frame both lengths keep their
    // initial 0.
    if (count.as_int() > 0) {
        QO_TRY(best, qo::builtin_minmax({&orfs, 1}, true));
        // The length in bases includes the stop codon, which adds no residue: 12 bases are 4
        // codons and 3 residues.
        QO_TRY(const PyValue codons, qo::floordiv(best, PyValue::from_i64(3)));
        QO_TRY(protein_length, qo::sub(codons, PyValue::from_i64(1)));
    }
    return dict_of({{"length_nt", best}, {"protein_length", protein_length}, {"orf_count", count}});
}

// The fraction is a true division by the full length, so GGCA gives 3 / 4 = 0.75.
PyResult bio_gc_content(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "NUC"));
    QO_TRY(const PyValue g, call_with_texts(s, "count", {"G"}));
    QO_TRY(const PyValue c, call_with_texts(s, "count", {"C"}));
    QO_TRY(const PyValue gc, qo::add(g, c));
    QO_TRY(const PyValue n, qo::len(s));
    QO_TRY(const PyValue fraction, qo::truediv(gc, n));
    return dict_of({{"gc_fraction", fraction}, {"gc_count", gc}});
}

}  // namespace orvane
