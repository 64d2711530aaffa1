// Ecology: the capability procedures. Each takes its arguments in the
// capability's order (a hidden option last) and returns its result dict, or
// a Value error whose message is meant for the user.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

PyResult bio_ace(PyValue counts, PyValue rare_threshold, PyValue no_gamma);
PyResult bio_beta_diversity(PyValue x, PyValue y, PyValue similarity);
PyResult bio_brillouin_diversity(PyValue counts, PyValue log10);
PyResult bio_chao1(PyValue counts, PyValue form, PyValue swap);
PyResult bio_dominance_indices(PyValue counts, PyValue wrong);
PyResult bio_faith_pd(PyValue tree, PyValue taxa, PyValue unrooted);
PyResult bio_goods_coverage(PyValue counts);
PyResult bio_petersen_estimate(PyValue M, PyValue C, PyValue R, PyValue ceil);
PyResult bio_rarefaction(PyValue counts, PyValue n, PyValue with_replacement);
PyResult bio_richness_indices(PyValue counts, PyValue log10);
PyResult bio_schumacher_eschmeyer(PyValue C, PyValue R, PyValue M, PyValue schnabel);
PyResult bio_shannon_diversity(PyValue counts, PyValue base, PyValue wrong);
PyResult bio_simpson_diversity(PyValue counts, PyValue estimator, PyValue swap);
PyResult bio_species_area(PyValue A, PyValue S, PyValue no_exp);

}  // namespace orvane
