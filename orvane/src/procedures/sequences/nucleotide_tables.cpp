// Base pairing for str.translate, and the stop codons of the standard code.
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/table_builders.h"

namespace orvane {

using detail::code_point_dict;

// U pairs with A too, so an RNA letter in a DNA text still gets a partner.
PyResult init_dna_complement() { return code_point_dict({{'A', 'T'}, {'C', 'G'}, {'G', 'C'}, {'T', 'A'}, {'U', 'A'}}); }

PyResult init_rna_complement() { return code_point_dict({{'A', 'U'}, {'C', 'G'}, {'G', 'C'}, {'U', 'A'}}); }

PyResult init_stop_codons() {
    return PyValue::new_tuple({PyValue::new_str("TAA"), PyValue::new_str("TAG"), PyValue::new_str("TGA")});
}

}  // namespace orvane
