// The built-in pack document against the model's capability table: every
// capability present once, with its inputs in call order and their types,
// its outputs in order, and the document-wide totals the model relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/lib/embedded_documents.h"
#include "qo/pack/pack_loader.h"

namespace {

// One capability: its key, its inputs as "symbol:type" words in call order,
// and its outputs in order.
struct CapabilityRow {
    std::string_view key;
    // Split on whitespace and compared word by word with symbol + ":" + type, so there must be no
    // space around the colon.
    std::string_view inputs;
    // The order counts here too: "p d" and "d p" are different declarations.
    std::string_view outputs;
};

// The order of the rows is free, since procedures are looked up by key. A new capability needs a
// row here and also changes the totals tested further down, which are written as separate numbers.
constexpr CapabilityRow capability_table[] = {
    {"bio_ace", "counts:vector rare_threshold:integer", "ace"},
    {"bio_amino_acid_composition", "seq:text", "percent most_common length"},
    {"bio_aromaticity", "seq:text", "aromaticity aromatic_count"},
    {"bio_beta_diversity", "x:vector y:vector", "bray_curtis jaccard sorensen"},
    {"bio_brillouin_diversity", "counts:vector", "H_B"},
    {"bio_chao1", "counts:vector form:choice", "chao1 s_obs singletons doubletons"},
    {"bio_chemostat_steady_state", "mu_max:number Ks:number Y:number D:number S0:number", "S X"},
    {"bio_coalescent_times", "n:integer Ne:number", "t_mrca total_length"},
    {"bio_competitive_inhibition_fit", "S:vector I:vector v:vector", "Vmax Km Ki"},
    {"bio_cross_genotype_probability", "parent1:text parent2:text offspring:text", "probability fraction"},
    {"bio_cross_phenotype_ratio",
     "parent1:text parent2:text",
     "p_all_dominant p_all_recessive n_genotypes n_phenotypes ratio"},
    {"bio_dominance_indices", "counts:vector", "berger_parker mcintosh"},
    {"bio_drift_heterozygosity", "N:integer i:integer t:integer", "H0 H_t retained"},
    {"bio_eadie_hofstee", "S:vector v:vector", "Vmax Km r2"},
    {"bio_edit_distance", "seq1:text seq2:text", "distance"},
    {"bio_faith_pd", "tree:text taxa:text", "pd"},
    {"bio_fitch_parsimony", "tree:text states:text", "score"},
    {"bio_flux_balance_analysis", "S:matrix lb:vector ub:vector c:vector", "objective"},
    {"bio_fst", "p:vector", "HS HT FST"},
    {"bio_gc_content", "seq:text", "gc_fraction gc_count"},
    {"bio_global_alignment_affine",
     "seq1:text seq2:text match:number mismatch:number open:number extend:number",
     "score"},
    {"bio_global_alignment_score", "seq1:text seq2:text match:number mismatch:number gap:number", "score"},
    {"bio_goods_coverage", "counts:vector", "coverage"},
    {"bio_gravy", "seq:text", "gravy"},
    {"bio_hamming_distance", "seq1:text seq2:text", "mismatches p_distance identity"},
    {"bio_hanes_woolf", "S:vector v:vector", "Vmax Km r2"},
    {"bio_haploid_selection", "p0:number s:number t:integer", "p_t"},
    {"bio_hardy_weinberg_exact_test", "n_AA:integer n_Aa:integer n_aa:integer", "p_value p_observed"},
    {"bio_hardy_weinberg_test",
     "n_AA:integer n_Aa:integer n_aa:integer",
     "p q exp_AA exp_Aa exp_aa chi2 p_value Ho He F"},
    {"bio_heterozygote_advantage", "w_AA:number w_Aa:number w_aa:number", "p_eq"},
    {"bio_hill_fit", "S:vector v:vector", "Vmax K n"},
    {"bio_hill_plot", "S:vector Y:vector", "n K r2"},
    {"bio_instability_index", "seq:text", "index"},
    {"bio_isoelectric_point", "seq:text", "pI charge_at_7"},
    {"bio_jukes_cantor_distance", "seq1:text seq2:text", "p d"},
    {"bio_kimura_distance", "seq1:text seq2:text", "d"},
    {"bio_kmer_counts", "seq:text k:integer", "total distinct max_count most_frequent"},
    {"bio_leslie_growth_rate", "F:vector S:vector", "lambda1 r R0 stable"},
    {"bio_leslie_projection", "F:vector S:vector n0:vector t:integer", "n_t total"},
    {"bio_lineweaver_burk", "S:vector v:vector", "Vmax Km r2"},
    {"bio_linkage_disequilibrium", "n_AB:integer n_Ab:integer n_aB:integer n_ab:integer", "D D_prime r2"},
    {"bio_local_alignment_affine",
     "seq1:text seq2:text match:number mismatch:number open:number extend:number",
     "score"},
    {"bio_local_alignment_score", "seq1:text seq2:text match:number mismatch:number gap:number", "score"},
    {"bio_longest_orf", "seq:text", "length_nt protein_length orf_count"},
    {"bio_map_distance", "r:number map:choice", "d_cM"},
    {"bio_michaelis_menten_fit", "S:vector v:vector", "Vmax Km"},
    {"bio_michaelis_menten_progress", "S0:number Vmax:number Km:number t:number", "S P"},
    {"bio_michaelis_menten_time", "S0:number Vmax:number Km:number X:number", "t"},
    {"bio_moran_fixation", "N:integer i:integer r:number", "rho"},
    {"bio_mutation_selection_balance", "mu:number s:number h:number", "q_eq"},
    {"bio_ne_fluctuating_size", "sizes:vector", "Ne retained"},
    {"bio_ne_sex_ratio", "N_m:integer N_f:integer", "Ne Ne_over_N"},
    {"bio_neighbor_joining", "D:matrix", "total_length branch"},
    {"bio_nucleic_acid_mass", "seq:text molecule:choice strands:choice", "mass"},
    {"bio_nucleotide_diversity", "seqs:text", "k pi"},
    {"bio_pedigree_inbreeding", "pedigree:edges individual:text", "F"},
    {"bio_petersen_estimate", "M:integer C:integer R:integer", "N_mle"},
    {"bio_protein_extinction", "seq:text", "eps_reduced eps_cystines abs_reduced abs_cystines"},
    {"bio_protein_global_blosum62", "seq1:text seq2:text open:number extend:number", "score"},
    {"bio_protein_local_blosum62", "seq1:text seq2:text open:number extend:number", "score"},
    {"bio_protein_mass", "seq:text", "mass"},
    {"bio_protein_net_charge", "seq:text pH:number", "charge"},
    {"bio_rarefaction", "counts:vector n:integer", "expected_species"},
    {"bio_recessive_lethal", "q0:number t:integer", "q_t"},
    {"bio_recombination_fraction", "d_cM:number map:choice", "r"},
    {"bio_restriction_sites", "seq:text enzyme:choice", "n_sites positions fragments"},
    {"bio_reverse_complement", "seq:text", "revcomp"},
    {"bio_richness_indices", "counts:vector", "margalef menhinick"},
    {"bio_robinson_foulds", "tree1:text tree2:text", "rf rf_normalized"},
    {"bio_schumacher_eschmeyer", "C:vector R:vector M:vector", "N"},
    {"bio_secondary_structure_fraction", "seq:text", "helix turn sheet"},
    {"bio_semiglobal_alignment_score", "seq1:text seq2:text match:number mismatch:number gap:number", "score"},
    {"bio_shannon_diversity", "counts:vector base:choice", "H evenness effective_number"},
    {"bio_simpson_diversity", "counts:vector estimator:choice", "D simpson inverse"},
    {"bio_species_area", "A:vector S:vector", "c z r2"},
    {"bio_tajima_d", "seqs:text", "D k"},
    {"bio_tm_nearest_neighbor", "seq:text Na:number dnac1:number dnac2:number", "tm"},
    {"bio_tm_wallace", "seq:text", "tm"},
    {"bio_transcription", "seq:text strand:choice", "mrna"},
    {"bio_translation", "seq:text stops:choice", "protein length"},
    {"bio_tree_count", "n:integer rooted:choice", "count"},
    {"bio_upgma", "D:matrix", "root_height heights"},
    {"bio_watterson_theta", "seqs:text", "S theta theta_site"},
};

// Runs of whitespace count as one separator, and empty text gives an empty list.
std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Loads the document once, on first use, and shares it between the tests. The pack lives until the
// program ends, so pointers into it stay valid.
const qo::Pack& built_in_pack() {
    static const qo::Pack pack = [] {
        auto loaded = qo::load_pack(orvane::pack_document());
        // A load failure is recorded in whichever test asks first. The empty pack returned after
        // it lets the later tests run into their own checks instead of reading a missing value.
        if (!loaded) ADD_FAILURE() << "the pack document does not load: " << loaded.error();
        return loaded ? std::move(*loaded) : qo::Pack{};
    }();
    return pack;
}

// Collects pointers into the given pack, not copies, so the pack must outlive the result. Passing
// a temporary pack would leave them dangling.
std::vector<const qo::InputSpec*> all_inputs(const qo::Pack& pack) {
    std::vector<const qo::InputSpec*> inputs;
    for (const qo::Procedure& procedure : pack.procedures)
        for (const qo::InputSpec& input : procedure.inputs) inputs.push_back(&input);
    return inputs;
}

// Text belongs here because, like vectors, matrices and edges, it may carry length limits;
// numbers, integers and choices may not.
bool is_list_type(const std::string& type) {
    return type == "text" || type == "vector" || type == "matrix" || type == "edges";
}

TEST(PackDocumentLoad, LoadsAsTheOrvaneModel) {
    // Loads the document directly instead of using the shared pack, so that a failure stops this
    // test with the loader's message.
    auto loaded = qo::load_pack(orvane::pack_document());
    ASSERT_TRUE(loaded.has_value()) << loaded.error();
    EXPECT_EQ(loaded->model, "orvane");
    EXPECT_EQ(loaded->distribution, "orvane-qorvel");
    EXPECT_EQ(loaded->version, "1.5.0");
    EXPECT_TRUE(loaded->formulas.empty());
    EXPECT_TRUE(loaded->labels.empty());
    // This is the flag of the pack as a whole. The procedures carry their own native flag, which
    // must be true for each of them.
    EXPECT_FALSE(loaded->native);
    EXPECT_FALSE(loaded->figures);
}

TEST(PackDocumentLoad, HasOnlyThePlainNumberKind) {
    const qo::Pack& pack = built_in_pack();
    // The exact count means that a second kind fails the test even if "number" is still present
    // and correct.
    ASSERT_EQ(pack.kinds.size(), 1u);
    const qo::QuantityKind* number = pack.find_kind("number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->unit, "1");
    EXPECT_FALSE(number->difference);
    for (const qo::DimExponent& e : number->dim) EXPECT_EQ(e, (qo::DimExponent{0, 1}));
}

TEST(PackDocumentLoad, QuestionTermsAreAnObjectOfEmptyEntries) {
    const qo::json::Value& terms = built_in_pack().terms;
    ASSERT_TRUE(terms.is_object());
    std::set<std::string> keys;
    for (const qo::json::Member& member : terms.as_object()) {
        // The keys are gathered while the values are checked, so the comparison after the loop
        // catches missing and additional entries alike. A set is used because their order does not
        // matter.
        keys.insert(member.key);
        const bool empty_list = member.value.is_array() && member.value.size() == 0;
        const bool empty_object = member.value.is_object() && member.value.size() == 0;
        EXPECT_TRUE(empty_list || empty_object) << member.key;
    }
    EXPECT_EQ(keys, (std::set<std::string>{"context", "implied", "kind_tags", "refine", "role_default_tags",
                                           "sign", "unsupported"}));
}

TEST(PackDocumentLoad, EmbeddedTextIsTerminatedAfterItsLastByte) {
    const std::string_view text = orvane::pack_document();
    // Without two characters, front() and size() - 2 below would not be valid, so the test has to
    // stop here.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    // A NUL inside the text would cut it short for code that reads it as a C string.
    EXPECT_EQ(text.find('\0'), std::string_view::npos);
    // Reads one place past the end of the view on purpose. It goes through data() because index
    // size() is outside the range of the view's own operator[], and it relies on the embedded text
    // having a terminator there.
    EXPECT_EQ(text.data()[text.size()], '\0');
}

TEST(PackDocumentProcedures, AreTheCapabilityTableOnceEachAndNative) {
    const qo::Pack& pack = built_in_pack();
    // Equal sizes, no duplicate key and every table key present together prove a one-to-one match.
    // Dropping any one of the three would let an undeclared or repeated procedure through.
    ASSERT_EQ(pack.procedures.size(), std::size(capability_table));
    std::set<std::string> keys;
    for (const qo::Procedure& procedure : pack.procedures) {
        // insert reports false in second when the key was already there, which marks the
        // duplicate.
        EXPECT_TRUE(keys.insert(procedure.key).second) << "duplicate key " << procedure.key;
        EXPECT_TRUE(procedure.native) << procedure.key;
    }
    for (const CapabilityRow& row : capability_table)
        EXPECT_EQ(keys.count(std::string(row.key)), 1u) << "missing " << row.key;
}

TEST(PackDocumentProcedures, DeclareTheTableInputsAndOutputsInOrder) {
    const qo::Pack& pack = built_in_pack();
    for (const CapabilityRow& row : capability_table) {
        const qo::Procedure* procedure = pack.find_procedure(row.key);
        // Stops the test before the null pointer is used; a plain EXPECT would go on to read
        // through it.
        ASSERT_NE(procedure, nullptr) << row.key;
        std::vector<std::string> inputs;
        // Rebuilds the notation of the table, so bio_kmer_counts yields "seq:text" and
        // "k:integer". Comparing whole lists checks symbol, type, order and count at once.
        for (const qo::InputSpec& input : procedure->inputs) inputs.push_back(input.symbol + ":" + input.type);
        EXPECT_EQ(inputs, words(row.inputs)) << row.key;
        std::vector<std::string> outputs;
        for (const qo::OutputSpec& output : procedure->outputs) outputs.push_back(output.symbol);
        EXPECT_EQ(outputs, words(row.outputs)) << row.key;
    }
}

// Every field a user sees is filled in, the primary output is a declared
// output, and the worked call names the capability and its inputs in order.
TEST(PackDocumentProcedures, DescribeThemselvesCompletely) {
    for (const qo::Procedure& procedure : built_in_pack().procedures) {
        // Adds the key to each failure message in this loop, as most of the checks below do not
        // name the procedure themselves.
        SCOPED_TRACE(procedure.key);
        EXPECT_FALSE(procedure.name.empty());
        EXPECT_FALSE(procedure.method.empty());
        EXPECT_FALSE(procedure.topic.empty());
        EXPECT_FALSE(procedure.assumptions.empty());
        // Conditions and equations must stay empty, unlike the descriptive fields above, which
        // must be filled in.
        EXPECT_TRUE(procedure.conditions.empty());
        EXPECT_TRUE(procedure.equations.empty());
        EXPECT_TRUE(std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                                [&](const qo::OutputSpec& o) { return o.symbol == procedure.primary; }));

        const std::string& example = procedure.structured_example;
        // For bio_ace the example has to begin with "solve('bio_ace', ", so the key in the call
        // cannot drift from the key of the procedure.
        const std::string head = "solve('" + procedure.key + "', ";
        ASSERT_TRUE(example.starts_with(head)) << example;
        EXPECT_TRUE(example.ends_with(")")) << example;
        // Steps back onto the comma that ends the head, so the first input matches the same ",
        // name=" pattern as the others. For bio_ace the head has 17 characters and the search
        // starts at index 15, the comma.
        std::size_t at = head.size() - 2;
        for (const qo::InputSpec& input : procedure.inputs) {
            // The comma in front and the equals sign behind make the match a whole argument name:
            // looking for S does not stop at S0.
            const std::size_t found = example.find(", " + input.symbol + "=", at);
            // Must end the test when nothing is found, because adding to npos would wrap round and
            // send the next search to a wrong position.
            ASSERT_NE(found, std::string::npos) << input.symbol << " in " << example;
            // Moves past the name and the three characters ", " and "=". Each search starts after
            // the previous hit, so inputs written out of call order are not found.
            at = found + input.symbol.size() + 3;
        }
        for (const qo::InputSpec& input : procedure.inputs) {
            EXPECT_FALSE(input.meaning.empty()) << input.symbol;
            // The kind is "number" for every input, including text and matrices; the shape of a
            // value is told by its type alone.
            EXPECT_EQ(input.kind, "number") << input.symbol;
            EXPECT_TRUE(input.required) << input.symbol;
            // Compares two truth values, so it fails both for a choice input without choices and
            // for another type that lists some.
            EXPECT_EQ(input.type == "choice", !input.choices.empty()) << input.symbol;
        }
        for (const qo::OutputSpec& output : procedure.outputs) EXPECT_FALSE(output.meaning.empty()) << output.symbol;
    }
}

TEST(PackDocumentTotals, InputTypes) {
    std::map<std::string, int> counts;
    // A type seen for the first time starts from zero. An unexpected type adds a key of its own,
    // so the comparison below fails on it even if the known counts are right.
    for (const qo::InputSpec* input : all_inputs(built_in_pack())) ++counts[input->type];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"text", 56}, {"number", 51}, {"vector", 41}, {"integer", 28},
                                                   {"choice", 11}, {"matrix", 3}, {"edges", 1}}));
}

TEST(PackDocumentTotals, OutputsHaveNoExpression) {
    // Counted over all procedures, so an output added or dropped anywhere shows up in the total
    // even where its other fields are in order.
    int outputs = 0;
    for (const qo::Procedure& procedure : built_in_pack().procedures)
        for (const qo::OutputSpec& output : procedure.outputs) {
            ++outputs;
            EXPECT_FALSE(output.expr.has_value()) << procedure.key << " " << output.symbol;
        }
    EXPECT_EQ(outputs, 167);
}

// Bounds are whole numbers written as integers, so messages show "1", not "1.0".
TEST(PackDocumentTotals, BoundsAreIntegers) {
    int with_min = 0, with_max = 0;
    for (const qo::InputSpec* input : all_inputs(built_in_pack())) {
        // Loops over pointers so that both optional bounds get the same checks without being
        // copied.
        for (const auto* bound : {&input->min, &input->max}) {
            if (!bound->has_value()) continue;
            EXPECT_EQ((*bound)->value, std::trunc((*bound)->value)) << input->symbol;
            // The stored text must equal the integer form of the value: a bound of 1 written as
            // "1.0" has the same value but fails here.
            EXPECT_EQ((*bound)->text, std::to_string(static_cast<long long>((*bound)->value))) << input->symbol;
            EXPECT_EQ(input->type, "integer") << input->symbol;
        }
        with_min += input->min.has_value();
        with_max += input->max.has_value();
    }
    // The bounds sit on integer inputs alone and there are 28 of those in the type totals, so each
    // integer input has a minimum.
    EXPECT_EQ(with_min, 28);
    // Only one input has an upper bound in the document.
    EXPECT_EQ(with_max, 1);
}

TEST(PackDocumentTotals, LengthCountsOnListTypesOnly) {
    int with_both = 0;
    for (const qo::InputSpec* input : all_inputs(built_in_pack())) {
        // The limits come as a pair: a minimum without a maximum, or the reverse, is an error.
        EXPECT_EQ(input->min_length.has_value(), input->max_length.has_value()) << input->symbol;
        // Skips inputs without limits, and also keeps the lines below from reading an empty
        // optional when the pair check has just failed, since EXPECT does not stop the test.
        if (!input->min_length || !input->max_length) continue;
        ++with_both;
        EXPECT_TRUE(is_list_type(input->type)) << input->symbol;
        // A minimum of 0 would admit empty input, so 1 is the lowest allowed.
        EXPECT_GE(*input->min_length, 1u) << input->symbol;
        EXPECT_LE(*input->min_length, *input->max_length) << input->symbol;
    }
    // The type totals give 56 + 41 + 3 + 1 = 101 inputs of list type, so three of them carry no
    // length limits. Adding limits to those, or a new list input with limits, changes this number.
    EXPECT_EQ(with_both, 98);
}

}  // namespace
