// Restriction sites and fragments.
#include <tuple>

#include "py/containers.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

const std::string kEnzymeMessage =
    "refused: enzyme must be one of EcoRI, BamHI, HindIII, PstI, SmaI, KpnI, SacI, XbaI, SalI, XhoI, NotI, EcoRV, "
    "NcoI, NdeI, HaeIII, AluI, TaqI, MspI, ClaI, BglII, SpeI, NheI, ApaI, SphI, MluI, ScaI, PvuII";

PyResult cut(const std::string& seq, const std::string& enzyme) { return bio_restriction_sites(s(seq), s(enzyme)); }

std::string sites(int64_t count, const std::string& positions, const std::string& fragments) {
    return "{'n_sites': " + std::to_string(count) + ", 'positions': " + positions + ", 'fragments': " + fragments + "}";
}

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

// Every enzyme cuts its own site at its offset; the longest text is accepted.
TEST(SeqRestriction, EveryEnzymeAndTheLongestText) {
    const std::vector<std::tuple<std::string, std::string, int>> enzymes = {
        {"EcoRI", "GAATTC", 1}, {"BamHI", "GGATCC", 1}, {"HindIII", "AAGCTT", 1}, {"PstI", "CTGCAG", 5},
        {"SmaI", "CCCGGG", 3},  {"KpnI", "GGTACC", 5},  {"SacI", "GAGCTC", 5},    {"XbaI", "TCTAGA", 1},
        {"SalI", "GTCGAC", 1},  {"XhoI", "CTCGAG", 1},  {"NotI", "GCGGCCGC", 2},  {"EcoRV", "GATATC", 3},
        {"NcoI", "CCATGG", 1},  {"NdeI", "CATATG", 2},  {"HaeIII", "GGCC", 2},    {"AluI", "AGCT", 2},
        {"TaqI", "TCGA", 1},    {"MspI", "CCGG", 1},    {"ClaI", "ATCGAT", 2},    {"BglII", "AGATCT", 1},
        {"SpeI", "ACTAGT", 1},  {"NheI", "GCTAGC", 1},  {"ApaI", "GGGCCC", 5},    {"SphI", "GCATGC", 5},
        {"MluI", "ACGCGT", 1},  {"ScaI", "AGTACT", 3},  {"PvuII", "CAGCTG", 3},
    };
    for (const auto& [name, site, offset] : enzymes) {
        const std::string seq = "TT" + site + "TT";
        const int64_t at = 2 + offset + 1;
        EXPECT_EQ(shown(cut(seq, name)), sites(1, "[" + std::to_string(at) + "]",
                                                "[" + std::to_string(at - 1) + ", " +
                                                    std::to_string(static_cast<int64_t>(seq.size()) + 1 - at) + "]"))
            << name;
    }
    const std::string longest = repeat("GGCC", 25000);
    PyResult r = cut(longest, "HaeIII");
    ASSERT_TRUE(r);
    EXPECT_EQ(qo::repr(qo::get_item(*r, s("n_sites")).value()), "25000");
}

}  // namespace
}  // namespace orvane::seqtest
