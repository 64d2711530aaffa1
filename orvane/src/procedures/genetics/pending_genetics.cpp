// Placeholders until the genetics procedures are written; delete this file then.
#include "procedures/genetics/genetics_procedures.h"

namespace orvane {

namespace {
// Answers every genetics entry point below with the same error in place of a result. The
// parameters are unnamed because nothing reads them, so malformed and valid arguments get an
// identical reply and no input check runs. Callers see an ordinary failed PyResult and need no
// special handling. The helper sits in an unnamed namespace and is private to this source, while
// the bio_ functions have external linkage.
PyResult pending() { return std::unexpected(qo::PyError::other("not built yet")); }
}  // namespace

// A program may hold one definition of each of these signatures, so a stub and a real procedure
// with the same name and parameters cannot be linked together.
PyResult bio_coalescent_times(PyValue, PyValue) { return pending(); }
PyResult bio_cross_genotype_probability(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_cross_phenotype_ratio(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_drift_heterozygosity(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_fst(PyValue) { return pending(); }
PyResult bio_haploid_selection(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_hardy_weinberg_exact_test(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_hardy_weinberg_test(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_heterozygote_advantage(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_linkage_disequilibrium(PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_map_distance(PyValue, PyValue) { return pending(); }
PyResult bio_moran_fixation(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_mutation_selection_balance(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_ne_fluctuating_size(PyValue) { return pending(); }
PyResult bio_ne_sex_ratio(PyValue, PyValue) { return pending(); }
PyResult bio_nucleotide_diversity(PyValue) { return pending(); }
PyResult bio_pedigree_inbreeding(PyValue, PyValue) { return pending(); }
PyResult bio_recessive_lethal(PyValue, PyValue) { return pending(); }
PyResult bio_recombination_fraction(PyValue, PyValue) { return pending(); }
PyResult bio_tajima_d(PyValue, PyValue) { return pending(); }
PyResult bio_watterson_theta(PyValue, PyValue) { return pending(); }

}  // namespace orvane
