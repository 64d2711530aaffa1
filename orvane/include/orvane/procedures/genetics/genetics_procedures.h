// Genetics and population genetics: the capability procedures. Each takes its arguments in the
// capability's order (a hidden option last) and returns its result dict, or
// a Value error whose message is meant for the user.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

PyResult bio_coalescent_times(PyValue n, PyValue Ne);
PyResult bio_cross_genotype_probability(PyValue parent1, PyValue parent2, PyValue offspring);
PyResult bio_cross_phenotype_ratio(PyValue parent1, PyValue parent2, PyValue complete);
PyResult bio_drift_heterozygosity(PyValue N, PyValue i, PyValue t);
PyResult bio_fst(PyValue p);
PyResult bio_haploid_selection(PyValue p0, PyValue s, PyValue t);
PyResult bio_hardy_weinberg_exact_test(PyValue n_AA, PyValue n_Aa, PyValue n_aa);
PyResult bio_hardy_weinberg_test(PyValue n_AA, PyValue n_Aa, PyValue n_aa);
PyResult bio_heterozygote_advantage(PyValue w_AA, PyValue w_Aa, PyValue w_aa);
PyResult bio_linkage_disequilibrium(PyValue n_AB, PyValue n_Ab, PyValue n_aB, PyValue n_ab);
PyResult bio_map_distance(PyValue r, PyValue map);
PyResult bio_moran_fixation(PyValue N, PyValue i, PyValue r);
PyResult bio_mutation_selection_balance(PyValue mu, PyValue s, PyValue h);
PyResult bio_ne_fluctuating_size(PyValue sizes);
PyResult bio_ne_sex_ratio(PyValue N_m, PyValue N_f);
PyResult bio_nucleotide_diversity(PyValue seqs);
PyResult bio_pedigree_inbreeding(PyValue pedigree, PyValue individual);
PyResult bio_recessive_lethal(PyValue q0, PyValue t);
PyResult bio_recombination_fraction(PyValue d_cM, PyValue map);
PyResult bio_tajima_d(PyValue seqs, PyValue sqrt_denominator);
PyResult bio_watterson_theta(PyValue seqs, PyValue harmonic_to_n);

}  // namespace orvane
