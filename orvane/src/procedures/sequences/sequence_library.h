// The shared routines of the sequence procedures. Callers pass texts that
// passed check_sequence (upper-case letters of the right alphabet), which the
// routines read byte by byte: a text that is not ASCII is a Type error. Each
// routine returns the first runtime error it meets unchanged.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// The text complemented through dna_complement_table and reversed; a letter
// without a partner stays as it is, at its mirrored place.
PyResult reverse_complement(const PyValue& text);

// The ORF lengths (Ints, in nucleotides, stop codon included) of one DNA
// strand: frames 0, 1 and 2 in turn, each ATG ... first in-frame stop in
// reading order; an ORF still open at the end of its frame is dropped.
PyResult scan_orfs(const PyValue& text);

// Sum of the chain's letter masses from table, less one water_mass per bond
// between neighbours; a Float. A letter missing from the table is a Key error.
PyResult sum_masses(const PyValue& chain, const PyValue& table);

// The codons of a DNA text read from its first base, one table letter each
// ("*" for a stop); with truncate, cut just before the first "*".
PyResult translate_codons(const PyValue& seq, const PyValue& table, bool truncate);

// Melting temperature (degrees C, a Float) of seq with its perfect complement
// by the nearest-neighbour parameters nn_params, with the sodium correction.
// Na in mM, dnac1 and dnac2 in nM.
PyResult tm_nearest_neighbor(const PyValue& seq, const PyValue& Na, const PyValue& dnac1, const PyValue& dnac2);

// Net charge (a Float) of a protein at pH: Henderson-Hasselbalch partial
// charges of both termini and of the K, R, H, D, E, C and Y side chains.
PyResult protein_charge(const PyValue& seq, const PyValue& pH);

// The positive and the negative partial charges added (a Float): the scale
// of the rounding error of protein_charge.
PyResult protein_charge_magnitude(const PyValue& seq, const PyValue& pH);

// A Function value of one argument x giving protein_charge(seq, x); the
// letters are counted once, when it is made.
PyResult make_charge_at_ph(const PyValue& seq);

}  // namespace orvane
