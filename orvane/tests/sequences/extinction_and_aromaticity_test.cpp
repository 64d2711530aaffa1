// Extinction coefficients, absorbances and aromaticity.
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

const std::string kProteinMessage =
    "refused: seq must be a protein sequence of the 20 standard one-letter amino-acid codes";

PyResult extinction(const std::string& seq) { return bio_protein_extinction(s(seq)); }
PyResult aromaticity(const std::string& seq) { return bio_aromaticity(s(seq)); }

// The absorbances are passed as text and the coefficients as integers, so the expected text also
// fixes which values print with a decimal point and to how many digits.
std::string eps(int64_t reduced, int64_t cystines, const std::string& abs_reduced, const std::string& abs_cystines) {
    return "{'eps_reduced': " + std::to_string(reduced) + ", 'eps_cystines': " + std::to_string(cystines) +
           ", 'abs_reduced': " + abs_reduced + ", 'abs_cystines': " + abs_cystines + "}";
}

TEST(SeqExtinction, Coefficients) {
    // W adds 5500 and Y adds 1490, so "MWYCC" has 6990. Each full pair of C adds 125 to the second
    // coefficient, giving 7115. A single C adds nothing, and "CCC" counts as one pair just as "CC"
    // does. Its absorbance is lower all the same, because the same 125 is spread over a heavier
    // chain.
    run_cases({
        {[] { return extinction(kProtein152); }, eps(17420, 17545, "1.01852513036", "1.02583372056")},
        {[] { return extinction("MWYCC"); }, eps(6990, 7115, "9.9165787321", "10.093913831")},
        {[] { return extinction("A"); }, eps(0, 0, "0.0", "0.0")},
        {[] { return extinction("GGGG"); }, eps(0, 0, "0.0", "0.0")},
        {[] { return extinction("C"); }, eps(0, 0, "0.0", "0.0")},
        {[] { return extinction("CC"); }, eps(0, 125, "0.0", "0.557286611613")},
        {[] { return extinction("CCC"); }, eps(0, 125, "0.0", "0.381744664737")},
        {[] { return extinction("W"); }, eps(5500, 5500, "26.9310545418", "26.9310545418")},
        {[] { return extinction("Y"); }, eps(1490, 1490, "8.223479967", "8.223479967")},
        {[] { return extinction("MFWYAK"); }, eps(6990, 6990, "8.27200922489", "8.27200922489")},
        {[] { return extinction("mfwyak"); }, eps(6990, 6990, "8.27200922489", "8.27200922489")},
        {[] { return extinction("MFWYAKX"); }, kProteinMessage},
        {[] { return extinction(""); }, "refused: seq must be a sequence of letters"},
    });
}

TEST(SeqExtinction, Aromaticity) {
    // F, W and Y each count once and the sum is divided by the length: "MFWYAK" has 3 of 6,
    // "FWYAAAA" 3 of 7. The fractions keep all their digits, unlike the absorbances above. Lower
    // case gives the same result, while a foreign letter or a full stop is refused.
    run_cases({
        {[] { return aromaticity("MFWYAK"); }, "{'aromaticity': 0.5, 'aromatic_count': 3}"},
        {[] { return aromaticity("mfwyak"); }, "{'aromaticity': 0.5, 'aromatic_count': 3}"},
        {[] { return aromaticity("GGGG"); }, "{'aromaticity': 0.0, 'aromatic_count': 0}"},
        {[] { return aromaticity("W"); }, "{'aromaticity': 1.0, 'aromatic_count': 1}"},
        {[] { return aromaticity("Y"); }, "{'aromaticity': 1.0, 'aromatic_count': 1}"},
        {[] { return aromaticity("F"); }, "{'aromaticity': 1.0, 'aromatic_count': 1}"},
        {[] { return aromaticity("FAA"); }, "{'aromaticity': 0.3333333333333333, 'aromatic_count': 1}"},
        {[] { return aromaticity("FWYAAAA"); }, "{'aromaticity': 0.42857142857142855, 'aromatic_count': 3}"},
        {[] { return aromaticity(kProtein152); }, "{'aromaticity': 0.09868421052631579, 'aromatic_count': 15}"},
        {[] { return aromaticity("FWZ"); }, kProteinMessage},
        {[] { return aromaticity("FW."); }, kProteinMessage},
    });
}

}  // namespace
}  // namespace orvane::seqtest
