// The standard genetic code (NCBI translation table 1).
#include <string>
#include <utility>
#include <vector>

#include "procedures/sequences/sequence_tables.h"

namespace orvane {

namespace {

// One letter per codon, codons in TCAG order: first base slowest, third
// fastest (TTT, TTC, TTA, TTG, TCT, ..., GGG); "*" marks a stop.
constexpr std::string_view kBases = "TCAG";
constexpr std::string_view kAminoAcids = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";

}  // namespace

PyResult build_codon_table() {
    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.reserve(64);
    size_t at = 0;
    for (char first : kBases)
        for (char second : kBases)
            for (char third : kBases) {
                const char codon[3] = {first, second, third};
                entries.emplace_back(PyValue::new_str(std::string_view(codon, 3)),
                                     PyValue::new_str(kAminoAcids.substr(at++, 1)));
            }
    return PyValue::new_dict(std::move(entries));
}

}  // namespace orvane
