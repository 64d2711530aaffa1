// Restriction sites and fragments.
#include <string>

#include "procedures/sequences/sequence_tables.h"
#include "qo/py/containers.h"
#include "qo/py/repr.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

// The same text answers an unknown name, a name in the wrong case and a value that is not text.
// The table test below also searches it for every name, so a new enzyme has to be added here in
// table order.
const std::string kEnzymeMessage =
    "refused: enzyme must be one of EcoRI, BamHI, HindIII, PstI, SmaI, KpnI, SacI, XbaI, SalI, XhoI, NotI, EcoRV, "
    "NcoI, NdeI, HaeIII, AluI, TaqI, MspI, ClaI, BglII, SpeI, NheI, ApaI, SphI, MluI, ScaI, PvuII";

PyResult cut(const std::string& seq, const std::string& enzyme) { return bio_restriction_sites(s(seq), s(enzyme)); }

// The positions and fragments come in as printed lists, so their order is checked too.
std::string sites(int64_t count, const std::string& positions, const std::string& fragments) {
    return "{'n_sites': " + std::to_string(count) + ", 'positions': " + positions + ", 'fragments': " + fragments + "}";
}

// A position is the 1-based index of the first letter after the cut. For EcoRI the first GAATTC
// starts at index 2 and is cut after one letter, giving 2 + 1 + 1 = 4; the second gives 12. The
// fragments are then 4 - 1 = 3, 12 - 4 = 8 and 22 + 1 - 12 = 11. Sites may overlap, as the two
// NotI sites do by two letters. Without a site the whole text is one fragment. The sequence is
// checked before the enzyme, whose name is case-sensitive.
TEST(SeqRestriction, Sites) {
    run_cases({
        {[] { return cut("AAGAATTCTTGAATTCGGATCC", "EcoRI"); }, sites(2, "[4, 12]", "[3, 8, 11]")},
        {[] { return cut("AAGAATTCTTGAATTCGGATCC", "BamHI"); }, sites(1, "[18]", "[17, 5]")},
        {[] { return cut("gaattc", "EcoRI"); }, sites(1, "[2]", "[1, 5]")},
        {[] { return cut("CTGCAG", "PstI"); }, sites(1, "[6]", "[5, 1]")},
        {[] { return cut("ACGT", "XhoI"); }, sites(0, "[]", "[4]")},
        {[] { return cut("A", "EcoRI"); }, sites(0, "[]", "[1]")},
        {[] { return cut("ATCGATCGAT", "ClaI"); }, sites(2, "[3, 7]", "[2, 4, 4]")},
        {[] { return cut("GCGGCCGCGGCCGC", "NotI"); }, sites(2, "[3, 9]", "[2, 6, 6]")},
        {[] { return cut("GGCCGGCC", "HaeIII"); }, sites(2, "[3, 7]", "[2, 4, 2]")},
        {[] { return cut("GGATCCGGATCCGGATCC", "BamHI"); }, sites(3, "[2, 8, 14]", "[1, 6, 6, 5]")},
        {[] { return cut("GAATTC", "ecori"); }, kEnzymeMessage},
        {[] { return cut("GAATTC", "FooI"); }, kEnzymeMessage},
        {[] { return bio_restriction_sites(s("GAATTC"), n(1)); }, kEnzymeMessage},
        {[] { return cut("GAAUUC", "ecori"); }, "refused: seq must be a DNA sequence of A, C, G and T only"},
        {[] { return cut("", "EcoRI"); }, "refused: seq must be a sequence of letters"},
        {[] { return cut(std::string(100001, 'A'), "EcoRI"); }, "refused: seq: at most 100000 letters"},
    });
}

// Every enzyme of the procedure's own table cuts its site, set in other
// letters, once, at its offset; the longest text is accepted.
TEST(SeqRestriction, EveryEnzymeAndTheLongestText) {
    const PyResult table = restriction_enzymes();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->dict().entries.size(), 27u);
    // Where the last name was found in the message. Each search starts from there, so a name out
    // of order is not found.
    std::size_t listed = 0;
    for (const auto& [name_value, entry] : table->dict().entries) {
        const std::string name = qo::to_string(name_value);
        // Each entry is a pair: the site, then the number of its letters left of the cut.
        const std::string site(entry.tuple().items[0].str());
        const int64_t offset = entry.tuple().items[1].as_int();
        const std::string seq = "TT" + site + "TT";
        // Two flanking letters, the offset, and one for counting from 1. EcoRI in TTGAATTCTT gives
        // 2 + 1 + 1 = 4 and fragments of 3 and 10 + 1 - 4 = 7.
        const int64_t at = 2 + offset + 1;
        EXPECT_EQ(procedure_outcome(cut(seq, name)), sites(1, "[" + std::to_string(at) + "]",
                                                "[" + std::to_string(at - 1) + ", " +
                                                    std::to_string(static_cast<int64_t>(seq.size()) + 1 - at) + "]"))
            << name;
        // The refusal lists every name, in the table's order.
        listed = kEnzymeMessage.find(" " + name, listed);
        EXPECT_NE(listed, std::string::npos) << name;
    }
    // 4 * 25000 = 100000 letters, the most allowed; the cases above refuse one more. Each unit is
    // one site, hence 25000.
    const std::string longest = repeat("GGCC", 25000);
    PyResult r = cut(longest, "HaeIII");
    ASSERT_TRUE(r);
    EXPECT_EQ(qo::repr(qo::get_item(*r, s("n_sites")).value()), "25000");
}

}  // namespace
}  // namespace orvane::seqtest
