// The residue groups that favour helices, turns and sheets (ProtParam's).
// L is in both the helix and the sheet group; C, H, Q and R are in none.
#include "procedures/sequences/sequence_tables.h"

namespace orvane {

PyResult init_helix_residues() { return PyValue::new_str("EMALK"); }
PyResult init_turn_residues() { return PyValue::new_str("NPGSD"); }
PyResult init_sheet_residues() { return PyValue::new_str("VIYFWLT"); }

}  // namespace orvane
