// The constant tables: their order, sizes and the properties that a typing
// slip would break.
#include <set>

#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "qo/py/builtins.h"
#include "qo/py/containers.h"
#include "qo/py/methods.h"
#include "runner/module_constant.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

// Uses EXPECT because the ASSERT macros return without a value and so do not compile in a function
// that returns one. After a failure the caller gets None.
PyValue read(const ModuleConstant& constant) {
    PyResult r = constant();
    EXPECT_TRUE(r);
    return r ? *r : PyValue::none();
}

// Joins the keys in the dict's own entry order, so one string checks both the set of keys and
// their order.
std::string keys_of(const PyValue& dict) {
    std::string out;
    for (const auto& [key, value] : dict.dict().entries) out += (out.empty() ? "" : " ") + qo::to_string(key);
    return out;
}

TEST(SeqTables, KeyOrders) {
    // This table runs in the alphabetical order of the three-letter names (Ala, Arg, Asn), the
    // mass table below in that of the one-letter codes.
    EXPECT_EQ(keys_of(read(kyte_doolittle)), "A R N D C Q E G H I L K M F P S T W Y V");
    EXPECT_EQ(keys_of(read(amino_acid_masses)), "A C D E F G H I K L M N P Q R S T V W Y");
    EXPECT_EQ(keys_of(read(pka_positive)), "Nterm K R H");
    EXPECT_EQ(keys_of(read(pka_negative)), "Cterm D E C Y");
    EXPECT_EQ(keys_of(read(pka_nterm_table)), "A M S P T V E");
    EXPECT_EQ(keys_of(read(pka_cterm_table)), "D E");
    EXPECT_EQ(keys_of(read(dna_nmp_masses)), "A C G T");
    EXPECT_EQ(keys_of(read(rna_nmp_masses)), "A C G U");
    // Keys and values are character codes: 65 to 84 is A to T. The DNA table also maps U (85) to
    // A, while the RNA table has no entry for T.
    EXPECT_EQ(procedure_outcome(read(dna_complement_table)), "{65: 84, 67: 71, 71: 67, 84: 65, 85: 65}");
    EXPECT_EQ(procedure_outcome(read(rna_complement_table)), "{65: 85, 67: 71, 71: 67, 85: 65}");
    EXPECT_EQ(procedure_outcome(read(stop_codons)), "('TAA', 'TAG', 'TGA')");
    EXPECT_EQ(procedure_outcome(read(water_mass)), "18.0153");
    // The quotes in each printed string keep the three sets apart, so a letter that moved from one
    // to the next would show.
    EXPECT_EQ(procedure_outcome(read(helix_residues)) + procedure_outcome(read(turn_residues)) + procedure_outcome(read(sheet_residues)),
              "'EMALK''NPGSD''VIYFWLT'");
    // Seven general terms come first, then ten neighbour pairs. Ten cover all 16 pairs, because a
    // pair and its reverse complement are the same duplex: 4 are their own complement and the
    // other 12 fold into 6.
    EXPECT_EQ(keys_of(read(nn_params)),
              "init init_A/T init_G/C init_oneG/C init_allA/T init_5T/A sym AA/TT AT/TA TA/AT CA/GT GT/CA CT/GA GA/CT "
              "CG/GC GC/CG GG/CC");
    // The printed text tells the integer 0 from 0.0, so the type of these entries is pinned as
    // well.
    EXPECT_EQ(procedure_outcome(qo::get_item(read(nn_params), s("init_allA/T"))), "(0, 0)");
    EXPECT_EQ(procedure_outcome(qo::get_item(read(nn_params), s("sym"))), "(0, -1.4)");
}

// The Kyte-Doolittle scale: twenty values whose mean over the alphabet is
// -0.49, the extremes I (4.5) and R (-4.5).
TEST(SeqTables, HydropathyScale) {
    const PyValue scale = read(kyte_doolittle);
    ASSERT_EQ(scale.dict().entries.size(), 20u);
    // Kept in a local because the minimum and maximum calls below take a pointer to it.
    const PyValue values = qo::call_method(scale, "values", {}).value();
    // fsum rounds only once, so the order of the entries does not affect the total. The target is
    // 20 * -0.49 = -9.8.
    PyResult total = qo::math_fsum(values);
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->as_float(), -9.8, 1e-12);
    // One argument that is itself a collection, as in Python's max(values); the flag picks the
    // maximum or the minimum.
    PyResult top = qo::builtin_minmax({&values, 1}, true);
    PyResult bottom = qo::builtin_minmax({&values, 1}, false);
    EXPECT_EQ(procedure_outcome(top), "4.5");
    EXPECT_EQ(procedure_outcome(bottom), "-4.5");
}

// The 400 instability weights: the counts the published grid is known by,
// the four values that occur once, and its direction.
TEST(SeqTables, InstabilityWeights) {
    const PyValue table = read(diwv_table);
    ASSERT_EQ(table.dict().entries.size(), 20u);
    EXPECT_EQ(keys_of(table), "A C E D G F I H K M L N Q P S R T W V Y");
    // A multiset keeps repeated values, which the counts below need; a plain set would merge them.
    std::multiset<double> weights;
    for (const auto& [first, row] : table.dict().entries) {
        EXPECT_EQ(keys_of(row), "A C E D G F I H K M L N Q P S R T W V Y");
        for (const auto& [second, w] : row.dict().entries) weights.insert(w.as_float());
    }
    EXPECT_EQ(weights.size(), 400u);
    // Copying into a set drops the repeats and leaves the number of distinct weights.
    EXPECT_EQ(std::set<double>(weights.begin(), weights.end()).size(), 16u);
    EXPECT_EQ(weights.count(1.0), 247u);
    // The outer key is the first residue of the pair and the inner key the second.
    auto weight = [&](const char* a, const char* b) {
        return qo::get_item(qo::get_item(table, s(a)).value(), s(b)).value().as_float();
    };
    for (double once : {33.601, 24.64, 18.38, -15.91}) EXPECT_EQ(weights.count(once), 1u) << once;
    EXPECT_EQ(weight("F", "Y"), 33.601);
    EXPECT_EQ(weight("K", "Q"), 24.64);
    EXPECT_EQ(weight("P", "E"), 18.38);
    EXPECT_EQ(weight("Y", "R"), -15.91);
    // A then C differs from C then A, so a table with rows and columns swapped would fail here.
    EXPECT_EQ(weight("A", "C"), 44.94);
    EXPECT_EQ(weight("C", "A"), 1.0);
}

TEST(SeqTables, GeneticCodeAndEnzymes) {
    const PyValue code = read(codon_table);
    ASSERT_EQ(code.dict().entries.size(), 64u);
    // The codons run in the base order T, C, A, G with the third base changing fastest: TTT, TTC,
    // and GGG last.
    EXPECT_EQ(qo::to_string(code.dict().entries.front().first), "TTT");
    EXPECT_EQ(qo::to_string(code.dict().entries[1].first), "TTC");
    EXPECT_EQ(qo::to_string(code.dict().entries.back().first), "GGG");
    // Collected in table order with a space after each codon, hence the trailing space in the
    // expected text.
    std::string stops;
    for (const auto& [codon, letter] : code.dict().entries)
        if (qo::to_string(letter) == "*") stops += qo::to_string(codon) + " ";
    EXPECT_EQ(stops, "TAA TAG TGA ");
    EXPECT_EQ(procedure_outcome(qo::get_item(code, s("ATG"))), "'M'");

    const PyValue enzymes = read(restriction_enzymes);
    ASSERT_EQ(enzymes.dict().entries.size(), 27u);
    EXPECT_EQ(qo::to_string(enzymes.dict().entries.front().first), "EcoRI");
    EXPECT_EQ(qo::to_string(enzymes.dict().entries.back().first), "PvuII");
    EXPECT_EQ(procedure_outcome(qo::get_item(enzymes, s("PstI"))), "('CTGCAG', 5)");
    EXPECT_EQ(procedure_outcome(qo::get_item(enzymes, s("NotI"))), "('GCGGCCGC', 2)");
    EXPECT_EQ(procedure_outcome(qo::get_item(enzymes, s("HaeIII"))), "('GGCC', 2)");
    // Every site reads the same on both strands and is cut inside.
    for (const auto& [name, entry] : enzymes.dict().entries) {
        const PyValue site = entry.tuple().items[0];
        const int64_t cut = entry.tuple().items[1].as_int();
        // The outcome of a string is its quoted form, so the site has to be printed with repr to
        // compare equal.
        EXPECT_EQ(procedure_outcome(reverse_complement(site)), qo::repr(site)) << qo::to_string(name);
        // A cut at 0 or at the full length would leave the site whole, so both are excluded.
        EXPECT_TRUE(cut >= 1 && cut < static_cast<int64_t>(site.str().size())) << qo::to_string(name);
    }
}

// Each thread builds a table once and hands out the same payload after.
TEST(SeqTables, BuiltOncePerThread) {
    const PyValue first = read(diwv_table);
    const PyValue second = read(diwv_table);
    // Compares the identity of the payload, not its contents: an equal table built a second time
    // would fail.
    EXPECT_EQ(first.object(), second.object());
    // The count covers the whole thread, so it stays 1 even if an earlier test has already read
    // this table.
    EXPECT_EQ(diwv_table.builds_on_this_thread(), 1);
}

}  // namespace
}  // namespace orvane::seqtest
