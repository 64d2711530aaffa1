// Average masses (g/mol) of the free amino acids and of the nucleotide
// 5'-monophosphates, and the water lost per bond when a chain is joined.
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/table_builders.h"

namespace orvane {

using detail::float_dict;

PyResult init_amino_acid_masses() {
    return float_dict({{"A", 89.0932},  {"C", 121.1582}, {"D", 133.1027}, {"E", 147.1293}, {"F", 165.1891},
                       {"G", 75.0666},  {"H", 155.1546}, {"I", 131.1729}, {"K", 146.1876}, {"L", 131.1729},
                       {"M", 149.2113}, {"N", 132.1179}, {"P", 115.1305}, {"Q", 146.1445}, {"R", 174.201},
                       {"S", 105.0926}, {"T", 119.1192}, {"V", 117.1463}, {"W", 204.2252}, {"Y", 181.1885}});
}

PyResult init_dna_nmp_masses() {
    return float_dict({{"A", 331.2218}, {"C", 307.1971}, {"G", 347.2212}, {"T", 322.2085}});
}

PyResult init_rna_nmp_masses() {
    return float_dict({{"A", 347.2212}, {"C", 323.1965}, {"G", 363.2206}, {"U", 324.1813}});
}

PyResult init_water_mass() { return PyValue::from_f64(18.0153); }

}  // namespace orvane
