// The dispatch table: every capability of the model with its first and
// second figure builder, sorted by key.
#include <algorithm>

#include "figures/figure_provider.h"
#include "figures/alignment_table.h"
#include "figures/abundance_builders.h"
#include "figures/digest_builders.h"
#include "figures/effective_size_builders.h"
#include "figures/inheritance_builders.h"
#include "figures/popgen_builders.h"
#include "figures/kinetics_builders.h"
#include "figures/model_fit_builders.h"
#include "figures/protein_builders.h"
#include "figures/sample_builders.h"
#include "figures/sequence_builders.h"
#include "figures/tree_builders.h"
#include "figures/window_profile.h"

namespace orvane::figures {

namespace {

// Maps each capability key to its figure builders, as constant data that is searched but never
// changed. build_figures looks a row up through find_figure_row, then runs the first slot and the
// second, skipping a slot with an empty name and dropping a builder's empty result. For
// bio_gc_content that means the window profile comes before the strip. One builder may serve
// several keys, as alignment_figure does, and a slot's name need not match its function's. The row
// order is part of the contract, because the lookup is a binary search.
constexpr FigureRow rows[] = {
    {"bio_ace", {"ace_figure", &ace_figure}, {}},
    {"bio_amino_acid_composition", {"composition_figure", &composition_figure}, {}},
    {"bio_aromaticity", {"aromatic_peptide_figure", &aromatic_peptide_figure}, {"aromatic_strip_figure", &aromatic_strip_figure}},
    {"bio_beta_diversity", {"beta_diversity_figure", &beta_diversity_figure}, {}},
    {"bio_brillouin_diversity", {}, {}},
    {"bio_chao1", {"chao1_figure", &chao1_figure}, {}},
    {"bio_chemostat_steady_state", {"chemostat_figure", &chemostat_figure}, {}},
    {"bio_coalescent_times", {"coalescent_figure", &coalescent_figure}, {}},
    {"bio_competitive_inhibition_fit", {"inhibition_fit_figure", &inhibition_fit_figure}, {"double_reciprocal_figure", &double_reciprocal_figure}},
    {"bio_cross_genotype_probability", {"cross_genotype_figure", &cross_genotype_figure}, {"cross_punnett_figure", &cross_punnett_figure}},
    {"bio_cross_phenotype_ratio", {"cross_phenotype_figure", &cross_phenotype_figure}, {}},
    {"bio_dominance_indices", {}, {}},
    {"bio_drift_heterozygosity", {"drift_sweep_figure", &drift_sweep_figure}, {}},
    {"bio_eadie_hofstee", {"eadie_hofstee_figure", &eadie_hofstee_figure}, {}},
    {"bio_edit_distance", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_faith_pd", {"faith_pairs_figure", &faith_pairs_figure}, {"faith_tree_figure", &faith_tree_figure}},
    {"bio_fitch_parsimony", {"fitch_figure", &fitch_figure}, {}},
    {"bio_flux_balance_analysis", {"flux_network_figure", &flux_network_figure}, {}},
    {"bio_fst", {"fst_sweep_figure", &fst_sweep_figure}, {}},
    {"bio_gc_content", {"window_profile_figure", &profile_figure}, {"gc_strip_figure", &gc_strip_figure}},
    {"bio_global_alignment_affine", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_global_alignment_score", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_goods_coverage", {}, {}},
    {"bio_gravy", {"window_profile_figure", &profile_figure}, {}},
    {"bio_hamming_distance", {"hamming_figure", &hamming_figure}, {}},
    {"bio_hanes_woolf", {"hanes_woolf_figure", &hanes_woolf_figure}, {}},
    {"bio_haploid_selection", {"haploid_selection_figure", &haploid_selection_figure}, {}},
    {"bio_hardy_weinberg_exact_test", {"hw_exact_figure", &hw_exact_figure}, {}},
    {"bio_hardy_weinberg_test", {"hardy_weinberg_figure", &hardy_weinberg_figure}, {"de_finetti_figure", &de_finetti_figure}},
    {"bio_heterozygote_advantage", {"overdominance_sweep_figure", &overdominance_sweep_figure}, {}},
    {"bio_hill_fit", {"hill_fit_figure", &hill_fit_figure}, {}},
    {"bio_hill_plot", {"hill_plot_figure", &hill_plot_figure}, {}},
    {"bio_instability_index", {"window_profile_figure", &profile_figure}, {}},
    {"bio_isoelectric_point", {"titration_figure", &titration_figure}, {}},
    {"bio_jukes_cantor_distance", {}, {}},
    {"bio_kimura_distance", {}, {}},
    {"bio_kmer_counts", {"kmer_figure", &kmer_figure}, {}},
    {"bio_leslie_growth_rate", {}, {}},
    {"bio_leslie_projection", {"leslie_figure", &leslie_figure}, {"leslie_convergence_figure", &leslie_convergence_figure}},
    {"bio_lineweaver_burk", {"lineweaver_burk_figure", &lineweaver_burk_figure}, {}},
    {"bio_linkage_disequilibrium", {"haplotype_table_figure", &haplotype_table_figure}, {}},
    {"bio_local_alignment_affine", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_local_alignment_score", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_longest_orf", {"orf_figure", &orf_figure}, {}},
    {"bio_map_distance", {}, {}},
    {"bio_michaelis_menten_fit", {"mm_fit_figure", &mm_fit_figure}, {"direct_linear_figure", &direct_linear_figure}},
    {"bio_michaelis_menten_progress", {"progress_curve_figure", &progress_curve_figure}, {"progress_family_figure", &progress_family_figure}},
    {"bio_michaelis_menten_time", {}, {}},
    {"bio_moran_fixation", {}, {}},
    {"bio_mutation_selection_balance", {}, {}},
    {"bio_ne_fluctuating_size", {"ne_fluctuating_figure", &ne_fluctuating_figure}, {}},
    {"bio_ne_sex_ratio", {"field_plot", &field_plot}, {}},
    {"bio_neighbor_joining", {"nj_matrices_figure", &nj_matrices_figure}, {"nj_tree_figure", &nj_tree_figure}},
    {"bio_nucleic_acid_mass", {}, {}},
    {"bio_nucleotide_diversity", {"diversity_sample_figure", &diversity_sample_figure}, {}},
    {"bio_pedigree_inbreeding", {"relatives_inbreeding_figure", &relatives_inbreeding_figure}, {"pedigree_figure", &pedigree_figure}},
    {"bio_petersen_estimate", {}, {}},
    {"bio_protein_extinction", {"extinction_figure", &extinction_figure}, {}},
    {"bio_protein_global_blosum62", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_protein_local_blosum62", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_protein_mass", {"protein_mass_figure", &protein_mass_figure}, {}},
    {"bio_protein_net_charge", {}, {}},
    {"bio_rarefaction", {}, {}},
    {"bio_recessive_lethal", {"recessive_lethal_figure", &recessive_lethal_figure}, {}},
    {"bio_recombination_fraction", {}, {}},
    {"bio_restriction_sites", {"digest_map_figure", &digest_map_figure}, {"gel_figure", &gel_figure}},
    {"bio_reverse_complement", {"duplex_figure", &duplex_figure}, {}},
    {"bio_richness_indices", {}, {}},
    {"bio_robinson_foulds", {"robinson_foulds_figure", &robinson_foulds_figure}, {}},
    {"bio_schumacher_eschmeyer", {"schumacher_figure", &schumacher_figure}, {}},
    {"bio_secondary_structure_fraction", {"propensity_figure", &propensity_figure}, {}},
    {"bio_semiglobal_alignment_score", {"alignment_table_figure", &alignment_figure}, {}},
    {"bio_shannon_diversity", {}, {}},
    {"bio_simpson_diversity", {}, {}},
    {"bio_species_area", {"species_area_figure", &species_area_figure}, {}},
    {"bio_tajima_d", {"tajima_samples_figure", &tajima_samples_figure}, {"tajima_alignment_figure", &tajima_alignment_figure}},
    {"bio_tm_nearest_neighbor", {}, {}},
    {"bio_tm_wallace", {}, {}},
    {"bio_transcription", {"transcription_figure", &transcription_figure}, {}},
    {"bio_translation", {"codon_figure", &codon_figure}, {}},
    {"bio_tree_count", {}, {}},
    {"bio_upgma", {"matrix_inputs_figure", &upgma_matrix_figure}, {"upgma_tree_figure", &upgma_tree_figure}},
    {"bio_watterson_theta", {"watterson_sample_figure", &watterson_sample_figure}, {}},
};

// Adding or removing a row stops the build until this number is changed too, so the table can't
// grow or shrink by accident. The same number bounds the lookup: 83 rows take at most seven
// halvings.
static_assert(std::size(rows) == 83);
// The binary search gives wrong answers on unsorted rows, so a misplaced one is refused at compile
// time. Order is by character code, in which the underscore comes before the lower-case letters:
// bio_ne_sex_ratio therefore stands before bio_neighbor_joining. Equal neighbours count as sorted,
// so this check does not prove the keys unique; with two equal keys the lookup would return the
// earlier row.
static_assert(std::ranges::is_sorted(rows, {}, &FigureRow::key));

// A slot names its builder exactly when it has one: the table test checks it
// (a function's address is no constant expression in the sanitizer build).

}  // namespace

// The span views the static array itself, without a copy, so it and the rows it reaches stay valid
// for the whole program and the caller frees nothing. Rows without any figure are included, so a
// reader that wants only drawable capabilities has to test the slot names.
std::span<const FigureRow> figure_table() { return rows; }

// Returns a pointer into the static table, which the caller must not free, or null for an unknown
// key. A capability with two empty slots still gets its row, so null means "no such key" and not
// "no figure"; build_figures answers both cases with an empty list. The match is exact, including
// letter case.
const FigureRow* find_figure_row(std::string_view key) {
    // Finds the first row whose key is not less than the wanted one, comparing by the same
    // projection and order as the sortedness check above. The two must stay alike, or the check
    // would no longer vouch for the search.
    const auto* it = std::ranges::lower_bound(rows, key, {}, &FigureRow::key);
    // The end test has to come first, since a key greater than all others lands one past the last
    // row, where reading it->key would be invalid. The equality test is needed as well: a search
    // for bio_gc stops at bio_gc_content, which is a near miss and must give null.
    return it != std::end(rows) && it->key == key ? it : nullptr;
}

}  // namespace orvane::figures
