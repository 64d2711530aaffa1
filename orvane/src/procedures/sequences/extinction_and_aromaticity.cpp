// Extinction coefficient at 280 nm and aromaticity of a protein.
#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/containers.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using detail::call_with_texts;
using detail::dict_of;

namespace {

// Wraps a machine integer so that the coefficients below can enter the runtime's arithmetic as
// Ints.
PyValue i(int64_t x) { return PyValue::from_i64(x); }

}  // namespace

// 5500 per Trp and 1490 per Tyr, plus 125 per cystine (a pair of Cys).
PyResult bio_protein_extinction(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue w, call_with_texts(s, "count", {"W"}));
    QO_TRY(const PyValue y, call_with_texts(s, "count", {"Y"}));
    QO_TRY(const PyValue c, call_with_texts(s, "count", {"C"}));
    QO_TRY(const PyValue w_part, qo::mul(i(5500), w));
    QO_TRY(const PyValue y_part, qo::mul(i(1490), y));
    // The reduced value takes every Cys as unpaired, so cysteines add nothing to it. With 2 W, 1 Y
    // and 5 C it is 11000 + 1490 = 12490.
    QO_TRY(const PyValue eps_reduced, qo::add(w_part, y_part));
    // Floor division leaves an odd Cys out: 5 C make 2 cystines, which add 250 and bring 12490 to
    // 12740.
    QO_TRY(const PyValue cystines, qo::floordiv(c, i(2)));
    QO_TRY(const PyValue cystine_part, qo::mul(cystines, i(125)));
    QO_TRY(const PyValue eps_cystines, qo::add(eps_reduced, cystine_part));
    QO_TRY(const PyValue table, amino_acid_masses());
    // The mass is that of the whole chain, with one water taken off per peptide bond; a letter
    // without an entry in the table ends the call with a key error.
    QO_TRY(const PyValue mass, sum_masses(s, table));
    // Coefficient over mass is the absorbance of a 1 g/L solution across a 1 cm path.
    QO_TRY(const PyValue abs_reduced, qo::truediv(eps_reduced, mass));
    QO_TRY(const PyValue abs_cystines, qo::truediv(eps_cystines, mass));
    return make_result(dict_of({{"eps_reduced", eps_reduced},
                                {"eps_cystines", eps_cystines},
                                {"abs_reduced", abs_reduced},
                                {"abs_cystines", abs_cystines}}));
}

// Counts Phe, Trp and Tyr only; His is left out although its ring is aromatic too.
PyResult bio_aromaticity(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue f, call_with_texts(s, "count", {"F"}));
    QO_TRY(const PyValue w, call_with_texts(s, "count", {"W"}));
    QO_TRY(const PyValue y, call_with_texts(s, "count", {"Y"}));
    QO_TRY(const PyValue fw, qo::add(f, w));
    QO_TRY(const PyValue count, qo::add(fw, y));
    QO_TRY(const PyValue n, qo::len(s));
    // The count stays an Int for the result, and only this ratio is a Float: FWAY gives 3 / 4 =
    // 0.75.
    QO_TRY(const PyValue aromaticity, qo::truediv(count, n));
    return dict_of({{"aromaticity", aromaticity}, {"aromatic_count", count}});
}

}  // namespace orvane
