// Placeholders until the sequences procedures are written; delete this file then.
#include "procedures/sequences/sequences_procedures.h"

namespace orvane {

namespace {
// Returns the error side of PyResult, so a caller gets a failure to pass on and never a value that
// could be mistaken for a result.
PyResult pending() { return std::unexpected(qo::PyError::other("not built yet")); }
}  // namespace

// The parameters are unnamed because no stub reads them: valid and invalid arguments end in the
// same error, with no check run first. The number and types of the parameters still matter, since
// C++ treats a different list as another overload and the declared function would stay undefined.
PyResult bio_amino_acid_composition(PyValue) { return pending(); }
PyResult bio_aromaticity(PyValue) { return pending(); }
PyResult bio_edit_distance(PyValue, PyValue) { return pending(); }
PyResult bio_gc_content(PyValue) { return pending(); }
PyResult bio_gravy(PyValue) { return pending(); }
PyResult bio_hamming_distance(PyValue, PyValue) { return pending(); }
PyResult bio_instability_index(PyValue) { return pending(); }
PyResult bio_isoelectric_point(PyValue) { return pending(); }
PyResult bio_kmer_counts(PyValue, PyValue) { return pending(); }
PyResult bio_longest_orf(PyValue) { return pending(); }
PyResult bio_nucleic_acid_mass(PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_protein_extinction(PyValue) { return pending(); }
PyResult bio_protein_mass(PyValue) { return pending(); }
PyResult bio_protein_net_charge(PyValue, PyValue) { return pending(); }
PyResult bio_restriction_sites(PyValue, PyValue) { return pending(); }
PyResult bio_reverse_complement(PyValue) { return pending(); }
PyResult bio_secondary_structure_fraction(PyValue, PyValue) { return pending(); }
PyResult bio_tm_nearest_neighbor(PyValue, PyValue, PyValue, PyValue) { return pending(); }
PyResult bio_tm_wallace(PyValue) { return pending(); }
PyResult bio_transcription(PyValue, PyValue) { return pending(); }
PyResult bio_translation(PyValue, PyValue) { return pending(); }

}  // namespace orvane
