// Amino-acid composition and secondary-structure propensity fractions.
#include <map>

#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

const std::string kProteinMessage =
    "refused: seq must be a protein sequence of the 20 standard one-letter amino-acid codes";
const std::string kLetters = "ACDEFGHIKLMNPQRSTVWY";

PyResult composition(const std::string& seq) { return bio_amino_acid_composition(s(seq)); }
// The three names are passed in the order in which the expected texts list them.
PyResult fractions(const std::string& seq) {
    return bio_secondary_structure_fraction(s(seq), PyValue::new_tuple({s("helix"), s("turn"), s("sheet")}));
}

// The expected composition: the listed letters' percentages, 0.0 for the rest.
std::string composition_text(const std::map<char, std::string>& percent, const std::string& most_common,
                             int64_t length) {
    std::string text = "{'percent': {";
    // kLetters is in alphabetical order and starts with 'A', so the comma goes before each letter
    // but the first. The order has to match that of the result, because whole texts are compared.
    for (char a : kLetters) {
        if (a != 'A') text += ", ";
        const auto hit = percent.find(a);
        // Percentages are given as text, so the number of digits printed is tested too, as in
        // 33.3333333333 for one letter in three.
        text += std::string("'") + a + "': " + (hit == percent.end() ? "0.0" : hit->second);
    }
    return text + "}, 'most_common': '" + most_common + "', 'length': " + std::to_string(length) + "}";
}

TEST(SeqComposition, Composition) {
    // Ties for the most common letter go to the alphabetically first, not to the one met first:
    // "YW" gives W. In the last case both the length and the letter B are wrong, and the expected
    // message shows that the length is checked first.
    run_cases({
        {[] { return composition("MAAAK"); }, composition_text({{'A', "60.0"}, {'K', "20.0"}, {'M', "20.0"}}, "A", 5)},
        {[] { return composition("maaak"); }, composition_text({{'A', "60.0"}, {'K', "20.0"}, {'M', "20.0"}}, "A", 5)},
        {[] { return composition("KM"); }, composition_text({{'K', "50.0"}, {'M', "50.0"}}, "K", 2)},
        {[] { return composition("ACD"); },
         composition_text({{'A', "33.3333333333"}, {'C', "33.3333333333"}, {'D', "33.3333333333"}}, "A", 3)},
        {[] { return composition("A"); }, composition_text({{'A', "100.0"}}, "A", 1)},
        {[] { return composition("YW"); }, composition_text({{'W', "50.0"}, {'Y', "50.0"}}, "W", 2)},
        {[] { return composition("AB"); }, kProteinMessage},
        {[] { return composition(std::string(100001, 'B')); }, "refused: seq: at most 100000 letters"},
    });
    // Exactly 100000 letters is still accepted; one more is refused in the table above.
    EXPECT_EQ(procedure_outcome(composition(std::string(100000, 'V'))), composition_text({{'V', "100.0"}}, "V", 100000));
}

TEST(SeqComposition, SecondaryStructureFractions) {
    // A letter may count for more than one structure, so the fractions need not add up to 1: "L"
    // is 1.0 for both helix and sheet. In "EMALKNPGSD" five of ten letters count for helix, five
    // for turn and only L for sheet, giving 0.1. The value for "AAC" has sixteen digits, so these
    // fractions are not rounded to twelve.
    run_cases({
        {[] { return fractions("EMALKNPGSD"); }, "{'helix': 0.5, 'turn': 0.5, 'sheet': 0.1}"},
        {[] { return fractions("VVVV"); }, "{'helix': 0.0, 'turn': 0.0, 'sheet': 1.0}"},
        {[] { return fractions("L"); }, "{'helix': 1.0, 'turn': 0.0, 'sheet': 1.0}"},
        {[] { return fractions("CHQR"); }, "{'helix': 0.0, 'turn': 0.0, 'sheet': 0.0}"},
        {[] { return fractions("ACDEFGHIKLMNPQRSTVWY"); }, "{'helix': 0.25, 'turn': 0.25, 'sheet': 0.35}"},
        {[] { return fractions("AAC"); }, "{'helix': 0.6666666666666666, 'turn': 0.0, 'sheet': 0.0}"},
        {[] { return fractions(kProtein152); },
         "{'helix': 0.32894736842105265, 'turn': 0.2894736842105263, 'sheet': 0.3684210526315789}"},
        {[] { return fractions("emalk"); }, "{'helix': 1.0, 'turn': 0.0, 'sheet': 0.2}"},
        {[] { return fractions("EMX"); }, kProteinMessage},
        {[] { return fractions(""); }, "refused: seq must be a sequence of letters"},
    });
}

}  // namespace
}  // namespace orvane::seqtest
