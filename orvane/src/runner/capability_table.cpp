// The model's 83 capabilities, sorted by key. Inputs are the pack's declared
// inputs in its order; a hidden option always stands last.
#include "orvane/runner/capability_table.h"

#include "orvane/procedures/alignment/alignment_procedures.h"
#include "orvane/procedures/ecology/ecology_procedures.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "orvane/procedures/models/models_procedures.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "orvane/procedures/sequences/sequences_procedures.h"

namespace orvane {

namespace {

// Binds each capability key to its procedure, the names of its arguments and, where there is one,
// a hidden option with a fixed value. The replay walks a row's names from left to right, fetches
// each from the inputs map, adds the hidden option last and calls the procedure with that
// positional list. The bio_chao1 row therefore passes counts, form and swap, with swap false
// unless the map holds that key. Names must stand in the procedure's own argument order:
// bio_petersen_estimate takes M C R, but bio_schumacher_eschmeyer takes C R M. The longest rows
// pass six arguments, and max_arguments must cover that.
constexpr CapabilityRow capability_rows[] = {
    row<&bio_ace>("bio_ace", "counts rare_threshold", hidden_bool("no_gamma", false)),
    row<&bio_amino_acid_composition>("bio_amino_acid_composition", "seq"),
    row<&bio_aromaticity>("bio_aromaticity", "seq"),
    row<&bio_beta_diversity>("bio_beta_diversity", "x y", hidden_bool("similarity", false)),
    row<&bio_brillouin_diversity>("bio_brillouin_diversity", "counts", hidden_bool("log10", false)),
    row<&bio_chao1>("bio_chao1", "counts form", hidden_bool("swap", false)),
    row<&bio_chemostat_steady_state>("bio_chemostat_steady_state", "mu_max Ks Y D S0", hidden_bool("no_residual", false)),
    row<&bio_coalescent_times>("bio_coalescent_times", "n Ne"),
    row<&bio_competitive_inhibition_fit>("bio_competitive_inhibition_fit", "S I v", hidden_text("model", "competitive")),
    row<&bio_cross_genotype_probability>("bio_cross_genotype_probability", "parent1 parent2 offspring"),
    row<&bio_cross_phenotype_ratio>("bio_cross_phenotype_ratio", "parent1 parent2", hidden_bool("complete", true)),
    row<&bio_dominance_indices>("bio_dominance_indices", "counts", hidden_bool("wrong", false)),
    row<&bio_drift_heterozygosity>("bio_drift_heterozygosity", "N i t"),
    row<&bio_eadie_hofstee>("bio_eadie_hofstee", "S v"),
    row<&bio_edit_distance>("bio_edit_distance", "seq1 seq2"),
    row<&bio_faith_pd>("bio_faith_pd", "tree taxa", hidden_bool("unrooted", false)),
    row<&bio_fitch_parsimony>("bio_fitch_parsimony", "tree states", hidden_bool("lower_bound", false)),
    row<&bio_flux_balance_analysis>("bio_flux_balance_analysis", "S lb ub c", hidden_bool("box_only", false)),
    row<&bio_fst>("bio_fst", "p"),
    row<&bio_gc_content>("bio_gc_content", "seq"),
    row<&bio_global_alignment_affine>("bio_global_alignment_affine", "seq1 seq2 match mismatch open extend"),
    row<&bio_global_alignment_score>("bio_global_alignment_score", "seq1 seq2 match mismatch gap"),
    row<&bio_goods_coverage>("bio_goods_coverage", "counts"),
    row<&bio_gravy>("bio_gravy", "seq"),
    row<&bio_hamming_distance>("bio_hamming_distance", "seq1 seq2"),
    row<&bio_hanes_woolf>("bio_hanes_woolf", "S v"),
    row<&bio_haploid_selection>("bio_haploid_selection", "p0 s t"),
    row<&bio_hardy_weinberg_exact_test>("bio_hardy_weinberg_exact_test", "n_AA n_Aa n_aa"),
    row<&bio_hardy_weinberg_test>("bio_hardy_weinberg_test", "n_AA n_Aa n_aa"),
    row<&bio_heterozygote_advantage>("bio_heterozygote_advantage", "w_AA w_Aa w_aa"),
    row<&bio_hill_fit>("bio_hill_fit", "S v", hidden_bool("fixed_n", false)),
    row<&bio_hill_plot>("bio_hill_plot", "S Y"),
    row<&bio_instability_index>("bio_instability_index", "seq"),
    row<&bio_isoelectric_point>("bio_isoelectric_point", "seq"),
    row<&bio_jukes_cantor_distance>("bio_jukes_cantor_distance", "seq1 seq2"),
    row<&bio_kimura_distance>("bio_kimura_distance", "seq1 seq2"),
    row<&bio_kmer_counts>("bio_kmer_counts", "seq k"),
    row<&bio_leslie_growth_rate>("bio_leslie_growth_rate", "F S", hidden_bool("use_r0", false)),
    row<&bio_leslie_projection>("bio_leslie_projection", "F S n0 t", hidden_bool("transpose", false)),
    row<&bio_lineweaver_burk>("bio_lineweaver_burk", "S v"),
    row<&bio_linkage_disequilibrium>("bio_linkage_disequilibrium", "n_AB n_Ab n_aB n_ab"),
    row<&bio_local_alignment_affine>("bio_local_alignment_affine", "seq1 seq2 match mismatch open extend"),
    row<&bio_local_alignment_score>("bio_local_alignment_score", "seq1 seq2 match mismatch gap"),
    row<&bio_longest_orf>("bio_longest_orf", "seq"),
    row<&bio_map_distance>("bio_map_distance", "r map"),
    row<&bio_michaelis_menten_fit>("bio_michaelis_menten_fit", "S v"),
    row<&bio_michaelis_menten_progress>("bio_michaelis_menten_progress", "S0 Vmax Km t", hidden_bool("first_order", false)),
    row<&bio_michaelis_menten_time>("bio_michaelis_menten_time", "S0 Vmax Km X", hidden_bool("zero_order", false)),
    row<&bio_moran_fixation>("bio_moran_fixation", "N i r"),
    row<&bio_mutation_selection_balance>("bio_mutation_selection_balance", "mu s h"),
    row<&bio_ne_fluctuating_size>("bio_ne_fluctuating_size", "sizes"),
    row<&bio_ne_sex_ratio>("bio_ne_sex_ratio", "N_m N_f"),
    row<&bio_neighbor_joining>("bio_neighbor_joining", "D", hidden_bool("corrected", true)),
    row<&bio_nucleic_acid_mass>("bio_nucleic_acid_mass", "seq molecule strands"),
    row<&bio_nucleotide_diversity>("bio_nucleotide_diversity", "seqs"),
    row<&bio_pedigree_inbreeding>("bio_pedigree_inbreeding", "pedigree individual"),
    row<&bio_petersen_estimate>("bio_petersen_estimate", "M C R", hidden_bool("ceil", false)),
    row<&bio_protein_extinction>("bio_protein_extinction", "seq"),
    row<&bio_protein_global_blosum62>("bio_protein_global_blosum62", "seq1 seq2 open extend"),
    row<&bio_protein_local_blosum62>("bio_protein_local_blosum62", "seq1 seq2 open extend"),
    row<&bio_protein_mass>("bio_protein_mass", "seq"),
    row<&bio_protein_net_charge>("bio_protein_net_charge", "seq pH"),
    row<&bio_rarefaction>("bio_rarefaction", "counts n", hidden_bool("with_replacement", false)),
    row<&bio_recessive_lethal>("bio_recessive_lethal", "q0 t"),
    row<&bio_recombination_fraction>("bio_recombination_fraction", "d_cM map"),
    row<&bio_restriction_sites>("bio_restriction_sites", "seq enzyme"),
    row<&bio_reverse_complement>("bio_reverse_complement", "seq"),
    row<&bio_richness_indices>("bio_richness_indices", "counts", hidden_bool("log10", false)),
    row<&bio_robinson_foulds>("bio_robinson_foulds", "tree1 tree2", hidden_bool("one_way", false)),
    row<&bio_schumacher_eschmeyer>("bio_schumacher_eschmeyer", "C R M", hidden_bool("schnabel", false)),
    row<&bio_secondary_structure_fraction>("bio_secondary_structure_fraction", "seq", hidden_text_tuple("order", "helix turn sheet")),
    row<&bio_semiglobal_alignment_score>("bio_semiglobal_alignment_score", "seq1 seq2 match mismatch gap"),
    row<&bio_shannon_diversity>("bio_shannon_diversity", "counts base", hidden_bool("wrong", false)),
    row<&bio_simpson_diversity>("bio_simpson_diversity", "counts estimator", hidden_bool("swap", false)),
    row<&bio_species_area>("bio_species_area", "A S", hidden_bool("no_exp", false)),
    row<&bio_tajima_d>("bio_tajima_d", "seqs", hidden_bool("sqrt_denominator", true)),
    row<&bio_tm_nearest_neighbor>("bio_tm_nearest_neighbor", "seq Na dnac1 dnac2"),
    row<&bio_tm_wallace>("bio_tm_wallace", "seq"),
    row<&bio_transcription>("bio_transcription", "seq strand"),
    row<&bio_translation>("bio_translation", "seq stops"),
    row<&bio_tree_count>("bio_tree_count", "n rooted"),
    row<&bio_upgma>("bio_upgma", "D", hidden_text("linkage", "average")),
    row<&bio_watterson_theta>("bio_watterson_theta", "seqs", hidden_bool("harmonic_to_n", false)),
};

// The array takes its length from its initializer, so a row lost or pasted twice would still
// compile without this check. Adding or removing a capability means changing the number here in
// the same edit. Only the count is tested: one row dropped and another duplicated still gives 83,
// and a row in the wrong place goes unnoticed. Order has to be kept by hand, with the underscore
// sorting before lowercase letters in ASCII, which is why bio_ne_sex_ratio stands before
// bio_neighbor_joining and bio_gc_content comes before bio_global_alignment_affine.
static_assert(std::size(capability_rows) == 83);

// With constinit the table has to be initialized at compile time, so it is ready before any
// dynamic initializer in the program runs, and a constructor step that cannot be a constant
// expression stops the build instead of moving to startup. The const is written out because
// constinit alone would leave the object modifiable. The rows are declared above it and have
// static storage too, so they last as long as the program. The unnamed namespace keeps both names
// local, which leaves the accessor below as the way in for other sources.
constinit const CapabilityTable table{capability_rows};

}  // namespace

// Hands out the one table by reference, so every call yields the same object and nothing is built
// or copied here. Because the table is constant-initialized, there is no first-call construction
// to guard, and a static initializer in another source may call this without depending on the
// order in which sources are initialized. Callers may keep the reference, or a row found through
// it, for as long as the program runs; they do not own it and must not free it.
const CapabilityTable& capability_table() { return table; }

}  // namespace orvane
