// GRAVY and the instability index.
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

// Expected when a letter lies outside the 20 codes, such as the X in MKTXLIL or the B in AB. The
// protein mass tests hold their own copy of this sentence, so a change of wording has to be made
// in both places.
const std::string kProteinMessage =
    "refused: seq must be a protein sequence of the 20 standard one-letter amino-acid codes";

PyResult gravy(const std::string& seq) { return bio_gravy(s(seq)); }
PyResult instability(const std::string& seq) { return bio_instability_index(s(seq)); }

// The value is the mean Kyte-Doolittle hydropathy per residue, to 12 significant digits: MKTLLIL
// sums to 1.9 - 3.9 - 0.7 + 3 x 3.8 + 4.5 = 13.2, and 13.2 / 7 gives 1.88571428571.
TEST(SeqHydropathy, Gravy) {
    run_cases({
        {[] { return gravy("MKTLLIL"); }, "{'gravy': 1.88571428571}"},
        {[] { return gravy("mktllil"); }, "{'gravy': 1.88571428571}"},
        {[] { return gravy("A"); }, "{'gravy': 1.8}"},
        {[] { return gravy("W"); }, "{'gravy': -0.9}"},
        {[] { return gravy("IV"); }, "{'gravy': 4.35}"},
        {[] { return gravy("RK"); }, "{'gravy': -4.2}"},
        {[] { return gravy("GA"); }, "{'gravy': 0.7}"},
        {[] { return gravy("ACDEFGHIKLMNPQRSTVWY"); }, "{'gravy': -0.49}"},
        {[] { return gravy("MKTXLIL"); }, kProteinMessage},
        {[] { return gravy(""); }, "refused: seq must be a sequence of letters"},
        {[] { return gravy(std::string(100001, 'A')); }, "refused: seq: at most 100000 letters"},
        {[] { return gravy(std::string(100000, 'A')); }, "{'gravy': 1.8}"},
    });
}

// The index is 10 / L times the summed weights of the L - 1 neighbouring pairs. AA has one pair of
// weight 1, so 10 / 2 x 1 = 5. Pairs are ordered: AC gives 224.7 but CA gives 5. A single residue
// has no pair, hence the refusal of A.
TEST(SeqInstability, Index) {
    run_cases({
        {[] { return instability(kProtein152); }, "{'index': 41.9802631579}"},
        {[] { return instability("AA"); }, "{'index': 5.0}"},
        {[] { return instability("aa"); }, "{'index': 5.0}"},
        {[] { return instability("AC"); }, "{'index': 224.7}"},
        {[] { return instability("CA"); }, "{'index': 5.0}"},
        {[] { return instability("MA"); }, "{'index': 66.7}"},
        {[] { return instability("FY"); }, "{'index': 168.005}"},
        {[] { return instability("AAA"); }, "{'index': 6.66666666667}"},
        {[] { return instability("A"); }, "refused: the protein needs at least 2 residues"},
        {[] { return instability(""); }, "refused: seq must be a sequence of letters"},
        {[] { return instability("AB"); }, kProteinMessage},
        {[] { return instability(std::string(100001, 'A')); }, "refused: seq: at most 100000 letters"},
        // L alanines: 10 (L - 1) / L.
        {[] { return instability(std::string(100000, 'A')); }, "{'index': 9.9999}"},
        {[] { return instability(std::string(7, 'A')); }, "{'index': 8.57142857143}"},
    });
}

}  // namespace
}  // namespace orvane::seqtest
