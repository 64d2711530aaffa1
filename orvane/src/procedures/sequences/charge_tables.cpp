// The Bjellqvist pK set of the protein charge model. The order of the first
// two tables is the order in which the partial charges are summed.
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/table_builders.h"

namespace orvane {

using detail::float_dict;

PyResult init_pka_positive() { return float_dict({{"Nterm", 7.5}, {"K", 10.0}, {"R", 12.0}, {"H", 5.98}}); }

PyResult init_pka_negative() {
    return float_dict({{"Cterm", 3.55}, {"D", 4.05}, {"E", 4.45}, {"C", 9.0}, {"Y", 10.0}});
}

PyResult init_pka_nterm() {
    return float_dict({{"A", 7.59}, {"M", 7.0}, {"S", 6.93}, {"P", 8.36}, {"T", 6.82}, {"V", 7.44}, {"E", 7.7}});
}

PyResult init_pka_cterm() { return float_dict({{"D", 4.55}, {"E", 4.75}}); }

}  // namespace orvane
