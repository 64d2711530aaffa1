// Tests of the capability table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qo/py/repr.h"
#include "orvane/runner/capability_table.h"

namespace orvane {
namespace {

// Joins the input names in call order with a space after each one, the last included. That is why
// the expected strings below end in a space.
std::string inputs_of(const CapabilityRow& row) {
    std::string out;
    for (std::string_view name : row.inputs) out += std::string(name) + " ";
    return out;
}

TEST(RunnerCapabilityTable, ShapeOfTheTable) {
    const auto rows = capability_table().rows();
    ASSERT_EQ(rows.size(), 83u);
    std::set<size_t> lengths;
    std::set<std::string_view> keys;
    int hidden = 0;
    std::set<std::string_view> true_options, text_options;
    for (const CapabilityRow& row : rows) {
        lengths.insert(row.key.size());
        keys.insert(row.key);
        // Comparing addresses shows that find returns the table's own row and not a copy. It also
        // catches a repeated key, since one lookup cannot return both rows.
        EXPECT_EQ(capability_table().find(row.key), &row);
        if (row.hidden.kind == HiddenOption::Kind::None) continue;
        ++hidden;
        // Only flags that are true are collected here. Of the 29 hidden options, 3 are true flags
        // and 2 are plain texts; the other 24 count only towards the total.
        if (row.hidden.kind == HiddenOption::Kind::Bool && row.hidden.flag) true_options.insert(row.key);
        if (row.hidden.kind == HiddenOption::Kind::Text) text_options.insert(row.key);
    }
    // A set drops duplicates, so 83 distinct keys for 83 rows means that no key occurs twice.
    EXPECT_EQ(keys.size(), 83u);
    // No key has 8, 10, 11, 28 or 31 bytes. The lookup test below tries unknown keys of these
    // lengths, so a new row of such a length needs both tests looked at.
    EXPECT_EQ(lengths, (std::set<size_t>{7, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 32}));
    EXPECT_EQ(hidden, 29);
    EXPECT_EQ(true_options, (std::set<std::string_view>{"bio_cross_phenotype_ratio", "bio_neighbor_joining", "bio_tajima_d"}));
    EXPECT_EQ(text_options, (std::set<std::string_view>{"bio_upgma", "bio_competitive_inhibition_fit"}));
}

TEST(RunnerCapabilityTable, RowsOfNote) {
    const CapabilityTable& table = capability_table();
    EXPECT_EQ(inputs_of(*table.find("bio_tree_count")), "n rooted ");
    EXPECT_EQ(table.find("bio_tree_count")->argument_count(), 2u);
    const CapabilityRow& upgma = *table.find("bio_upgma");
    EXPECT_EQ(inputs_of(upgma), "D ");
    // repr puts text in quotes, so the expected string tells the text 'average' from a flag, which
    // prints as a bare True or False.
    EXPECT_EQ(qo::repr(upgma.hidden.value()), "'average'");
    EXPECT_EQ(qo::repr(table.find("bio_secondary_structure_fraction")->hidden.value()), "('helix', 'turn', 'sheet')");
    EXPECT_EQ(qo::repr(table.find("bio_competitive_inhibition_fit")->hidden.value()), "'competitive'");
    EXPECT_EQ(inputs_of(*table.find("bio_global_alignment_affine")), "seq1 seq2 match mismatch open extend ");
    EXPECT_EQ(inputs_of(*table.find("bio_drift_heterozygosity")), "N i t ");
    const CapabilityRow& tajima = *table.find("bio_tajima_d");
    EXPECT_EQ(tajima.hidden.name, "sqrt_denominator");
    EXPECT_EQ(qo::repr(tajima.hidden.value()), "True");
}

TEST(RunnerCapabilityTable, OnlyExactKeysAreFound) {
    const CapabilityTable& table = capability_table();
    EXPECT_NE(table.find("bio_fst"), nullptr);
    EXPECT_NE(table.find("bio_protein_net_charge"), nullptr);
    EXPECT_NE(table.find("bio_map_distance"), nullptr);
    // The near misses differ from real keys in case, by a missing or extra byte, by a space at
    // either end, or in the last byte alone, as bio_map_distancf does. Others have lengths that no
    // key of the table has.
    const char* unknown[] = {
        "BIO_FST", "bio_fs", "bio_fst ", "bio_fstx", " bio_fst", "", "bio_map_distancf",
        "bio_fstt",                          // 8 bytes
        "bio_abcdef",                        // 10
        "bio_abcdefg",                       // 11
        "bio_global_alignment_affinx",       // 27, no such key
        "bio_global_alignment_affines",      // 28
        "bio_semiglobal_alignment_scores",   // 31
        "bio_secondary_structure_fractions", // 33
    };
    for (const char* key : unknown) EXPECT_EQ(table.find(key), nullptr) << key;
    // Far longer than the longest key of 32 bytes, so the lookup must cope with lengths beyond
    // those it knows.
    EXPECT_EQ(table.find(std::string(500, 'b')), nullptr);
    // The explicit length keeps the NUL as an eighth byte. Without it the view would end after
    // bio_fst and the key would be found.
    EXPECT_EQ(table.find(std::string_view("bio_fst\0", 8)), nullptr);
}

TEST(RunnerCapabilityTable, TablesOfOtherRows) {
    const CapabilityRow rows[] = {
        {"a", NameList("x"), no_hidden, nullptr},
        {"bb", NameList(""), no_hidden, nullptr},
        {"ab", NameList("y z"), no_hidden, nullptr},
    };
    // The table hands out addresses inside the rows array, so the array has to outlive it. The
    // keys are deliberately not in alphabetical order, and two of them share a length, so neither
    // sorting nor length alone can decide a lookup.
    const CapabilityTable table(rows);
    EXPECT_EQ(table.find("a"), &rows[0]);
    EXPECT_EQ(table.find("bb"), &rows[1]);
    EXPECT_EQ(table.find("ab"), &rows[2]);
    EXPECT_EQ(table.find("b"), nullptr);
    // An empty name list holds no names, not one empty name.
    EXPECT_EQ(rows[1].argument_count(), 0u);
    EXPECT_EQ(rows[2].argument_count(), 2u);

    // The runner keeps a call's arguments in a fixed array: a row that
    // passes more is never found, with or without a hidden option.
    const CapabilityRow wide[] = {
        {"eight", NameList("a b c d e f g h"), no_hidden, nullptr},
        {"nine", NameList("a b c d e f g h i"), no_hidden, nullptr},
        {"hidden", NameList("a b c d e f g h"), hidden_bool("x", false), nullptr},
    };
    // The limit is eight arguments and the hidden option counts as one. The row named hidden has
    // eight inputs plus its option, which makes nine, so it is rejected just like the row with
    // nine inputs.
    const CapabilityTable bounded(wide);
    EXPECT_EQ(bounded.find("eight"), &wide[0]);
    EXPECT_EQ(bounded.find("nine"), nullptr);
    EXPECT_EQ(bounded.find("hidden"), nullptr);
}

}  // namespace
}  // namespace orvane
