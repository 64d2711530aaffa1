// Phylogenetics: the capability procedures. Each takes its arguments in the
// capability's order (a hidden option last) and returns its result dict, or
// a Value error whose message is meant for the user.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

PyResult bio_fitch_parsimony(PyValue tree, PyValue states, PyValue lower_bound);
PyResult bio_jukes_cantor_distance(PyValue seq1, PyValue seq2);
PyResult bio_kimura_distance(PyValue seq1, PyValue seq2);
PyResult bio_neighbor_joining(PyValue D, PyValue corrected);
PyResult bio_robinson_foulds(PyValue tree1, PyValue tree2, PyValue one_way);
PyResult bio_tree_count(PyValue n, PyValue rooted);
PyResult bio_upgma(PyValue D, PyValue linkage);

}  // namespace orvane
