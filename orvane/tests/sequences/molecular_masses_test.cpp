// Protein and nucleic-acid masses.
#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

// Stop signs, spaces and digits get this same message, as do the letters that are not among the 20
// codes.
const std::string kProteinMessage =
    "refused: seq must be a protein sequence of the 20 standard one-letter amino-acid codes";

PyResult protein(const std::string& seq) { return bio_protein_mass(s(seq)); }
PyResult nucleic(const std::string& seq, const std::string& molecule, const std::string& strands) {
    return bio_nucleic_acid_mass(s(seq), s(molecule), s(strands));
}

// A chain weighs the sum of its free amino acids less one water, 18.0153, for each bond: GG is 2 x
// 75.0666 - 18.0153 = 132.1179. A single residue has no bond and keeps its full mass.
TEST(SeqMasses, Protein) {
    run_cases({
        {[] { return protein(kProtein152); }, "{'mass': 17103.1617}"},
        {[] { return protein("G"); }, "{'mass': 75.0666}"},
        {[] { return protein("W"); }, "{'mass': 204.2252}"},
        {[] { return protein("GG"); }, "{'mass': 132.1179}"},
        {[] { return protein("ACDEFGHIKLMNPQRSTVWY"); }, "{'mass': 2395.7134}"},
        {[] { return protein("acdefghiklmnpqrstvwy"); }, "{'mass': 2395.7134}"},
        {[] { return protein(""); }, "refused: seq must be a sequence of letters"},
        {[] { return protein("MAB"); }, kProteinMessage},
        {[] { return protein("MAX"); }, kProteinMessage},
        {[] { return protein("MA*"); }, kProteinMessage},
        {[] { return protein("MA 1"); }, kProteinMessage},
    });
    // These six are the letters of the alphabet left over by the 20 standard codes. Each follows a
    // valid AC, so the check has to read past the start of the sequence.
    for (char bad : std::string("BJOUXZ")) EXPECT_EQ(procedure_outcome(protein(std::string("AC") + bad)), kProteinMessage);
}

TEST(SeqMasses, LongestProtein) {
    // 100000 x 89.0932 - 99999 x 18.0153 = 8909320 - 1801511.9847, to 12 significant digits.
    EXPECT_EQ(procedure_outcome(protein(std::string(100000, 'A'))), "{'mass': 7107808.0153}");
    EXPECT_EQ(procedure_outcome(protein(std::string(100001, 'A'))), "refused: seq: at most 100000 letters");
}

// A double strand adds the complementary chain, and each chain loses its own waters. A alone
// weighs 331.2218 and its partner T 322.2085, together 653.4303; for AU in RNA, 2 x 671.4025 - 2 x
// 18.0153 = 1306.7744. GGGG and CCCC agree because each is the other's partner. Molecule is
// checked first, then strands, then the letters, as the XYZ cases show. Both choices are
// case-sensitive, while the sequence is not.
TEST(SeqMasses, NucleicAcid) {
    run_cases({
        {[] { return nucleic("AGC", "DNA", "single"); }, "{'mass': 949.6095}"},
        {[] { return nucleic("agc", "DNA", "single"); }, "{'mass': 949.6095}"},
        {[] { return nucleic("AGC", "RNA", "single"); }, "{'mass': 997.6077}"},
        {[] { return nucleic("ATGC", "DNA", "double"); }, "{'mass': 2507.6054}"},
        {[] { return nucleic("A", "DNA", "single"); }, "{'mass': 331.2218}"},
        {[] { return nucleic("A", "DNA", "double"); }, "{'mass': 653.4303}"},
        {[] { return nucleic("A", "RNA", "double"); }, "{'mass': 671.4025}"},
        {[] { return nucleic("AU", "RNA", "double"); }, "{'mass': 1306.7744}"},
        {[] { return nucleic("GGGG", "DNA", "double"); }, "{'mass': 2509.5814}"},
        {[] { return nucleic("CCCC", "DNA", "double"); }, "{'mass': 2509.5814}"},
        {[] { return nucleic("AGU", "DNA", "single"); }, "refused: seq must be a DNA sequence of A, C, G and T only"},
        {[] { return nucleic("AGT", "RNA", "single"); }, "refused: seq must be an RNA sequence of A, C, G and U only"},
        {[] { return nucleic("XYZ", "protein", "both"); }, "refused: molecule must be DNA or RNA"},
        {[] { return nucleic("XYZ", "DNA", "both"); }, "refused: strands must be single or double"},
        {[] { return nucleic("AGC", "dna", "single"); }, "refused: molecule must be DNA or RNA"},
        {[] { return nucleic("", "DNA", "single"); }, "refused: seq must be a sequence of letters"},
        {[] { return nucleic(std::string(100001, 'A'), "DNA", "single"); }, "refused: seq: at most 100000 letters"},
    });
}

// The chain-mass routine on its own: one letter loses no water, a letter
// outside the table is the Key error of the lookup.
TEST(SeqMasses, ChainMassRoutine) {
    // The mass table arrives as a result that can fail, so it is asserted before it is
    // dereferenced.
    PyResult dna = dna_nmp_masses();
    ASSERT_TRUE(dna);
    // The outcome begins with "error:", not "refused:", because the routine does no alphabet check
    // of its own. Callers have to validate the letters first, as the protein procedure does when
    // it refuses MAX.
    EXPECT_EQ(procedure_outcome(sum_masses(s("AGX"), *dna)), "error: Key(\"'X'\")");
    PyResult amino = amino_acid_masses();
    ASSERT_TRUE(amino);
    // The routine returns the bare number; the procedure gives the same 75.0666 under the key
    // 'mass'.
    EXPECT_EQ(procedure_outcome(sum_masses(s("G"), *amino)), "75.0666");
}

}  // namespace
}  // namespace orvane::seqtest
