// The Kyte-Doolittle hydropathy scale (Kyte and Doolittle, 1982): positive
// values are hydrophobic.
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/table_builders.h"

namespace orvane {

PyResult init_kyte_doolittle() {
    return detail::float_dict({{"A", 1.8},  {"R", -4.5}, {"N", -3.5}, {"D", -3.5}, {"C", 2.5},
                               {"Q", -3.5}, {"E", -3.5}, {"G", -0.4}, {"H", -3.2}, {"I", 4.5},
                               {"L", 3.8},  {"K", -3.9}, {"M", 1.9},  {"F", 2.8},  {"P", -1.6},
                               {"S", -0.8}, {"T", -0.7}, {"W", -0.9}, {"Y", -1.3}, {"V", 4.2}});
}

}  // namespace orvane
