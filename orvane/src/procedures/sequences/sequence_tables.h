// The standard tables of the sequence procedures, each a per-thread constant
// built on a thread's first read: pK sets, residue and nucleotide masses,
// complements, the genetic code, stop codons, nearest-neighbour parameters,
// restriction enzymes, residue groups, the Kyte-Doolittle scale and the
// dipeptide instability weights. Dicts keep the insertion order listed in
// each builder; readers never change a table.
#pragma once

#include "runner/module_constant.h"

namespace orvane {

// --- charge model (pK values, Floats) ---
PyResult init_pka_positive();  // "Nterm", K, R, H
PyResult init_pka_negative();  // "Cterm", D, E, C, Y
PyResult init_pka_nterm();     // N-terminal pK by first residue
PyResult init_pka_cterm();     // C-terminal pK by last residue
inline constexpr ModuleConstant pka_positive{&init_pka_positive};
inline constexpr ModuleConstant pka_negative{&init_pka_negative};
inline constexpr ModuleConstant pka_nterm_table{&init_pka_nterm};
inline constexpr ModuleConstant pka_cterm_table{&init_pka_cterm};

// --- masses in g/mol (Floats) ---
PyResult init_amino_acid_masses();  // free amino acids, A C D ... Y
PyResult init_dna_nmp_masses();     // dAMP dCMP dGMP dTMP
PyResult init_rna_nmp_masses();     // AMP CMP GMP UMP
PyResult init_water_mass();         // the Float 18.0153
inline constexpr ModuleConstant amino_acid_masses{&init_amino_acid_masses};
inline constexpr ModuleConstant dna_nmp_masses{&init_dna_nmp_masses};
inline constexpr ModuleConstant rna_nmp_masses{&init_rna_nmp_masses};
inline constexpr ModuleConstant water_mass{&init_water_mass};

// --- complements (str.translate tables, Int code point -> Int code point) ---
PyResult init_dna_complement();  // A-T, C-G, G-C, T-A, U-A
PyResult init_rna_complement();  // A-U, C-G, G-C, U-A
inline constexpr ModuleConstant dna_complement_table{&init_dna_complement};
inline constexpr ModuleConstant rna_complement_table{&init_rna_complement};

// --- genetic code ---
PyResult build_codon_table();  // 64 DNA codons in TCAG order -> one letter, "*" for stops
PyResult init_stop_codons();   // the Tuple ("TAA", "TAG", "TGA")
inline constexpr ModuleConstant codon_table{&build_codon_table};
inline constexpr ModuleConstant stop_codons{&init_stop_codons};

// --- nearest-neighbour thermodynamics: key -> (dH kcal/mol, dS cal/(K mol)) ---
PyResult init_nn_params();
inline constexpr ModuleConstant nn_params{&init_nn_params};

// --- restriction enzymes: name -> (site, cut offset) ---
PyResult build_restriction_enzymes();
inline constexpr ModuleConstant restriction_enzymes{&build_restriction_enzymes};

// --- secondary-structure residue groups (Strs) ---
PyResult init_helix_residues();  // "EMALK"
PyResult init_turn_residues();   // "NPGSD"
PyResult init_sheet_residues();  // "VIYFWLT"
inline constexpr ModuleConstant helix_residues{&init_helix_residues};
inline constexpr ModuleConstant turn_residues{&init_turn_residues};
inline constexpr ModuleConstant sheet_residues{&init_sheet_residues};

// --- hydropathy: one letter -> Kyte-Doolittle value ---
PyResult init_kyte_doolittle();
inline constexpr ModuleConstant kyte_doolittle{&init_kyte_doolittle};

// --- instability: first residue -> (second residue -> weight) ---
PyResult build_diwv();
PyResult init_diwv();
inline constexpr ModuleConstant diwv_table{&init_diwv};

}  // namespace orvane
