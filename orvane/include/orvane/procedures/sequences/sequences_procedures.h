// Sequence analysis: the capability procedures. Each takes its arguments in the
// capability's order (a hidden option last) and returns its result dict, or
// a Value error whose message is meant for the user.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

PyResult bio_amino_acid_composition(PyValue seq);
PyResult bio_aromaticity(PyValue seq);
PyResult bio_edit_distance(PyValue seq1, PyValue seq2);
PyResult bio_gc_content(PyValue seq);
PyResult bio_gravy(PyValue seq);
PyResult bio_hamming_distance(PyValue seq1, PyValue seq2);
PyResult bio_instability_index(PyValue seq);
PyResult bio_isoelectric_point(PyValue seq);
PyResult bio_kmer_counts(PyValue seq, PyValue k);
PyResult bio_longest_orf(PyValue seq);
PyResult bio_nucleic_acid_mass(PyValue seq, PyValue molecule, PyValue strands);
PyResult bio_protein_extinction(PyValue seq);
PyResult bio_protein_mass(PyValue seq);
PyResult bio_protein_net_charge(PyValue seq, PyValue pH);
PyResult bio_restriction_sites(PyValue seq, PyValue enzyme);
PyResult bio_reverse_complement(PyValue seq);
PyResult bio_secondary_structure_fraction(PyValue seq, PyValue order);
PyResult bio_tm_nearest_neighbor(PyValue seq, PyValue Na, PyValue dnac1, PyValue dnac2);
PyResult bio_tm_wallace(PyValue seq);
PyResult bio_transcription(PyValue seq, PyValue strand);
PyResult bio_translation(PyValue seq, PyValue stops);

}  // namespace orvane
