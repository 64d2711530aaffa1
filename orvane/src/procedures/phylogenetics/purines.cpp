// The purine letters as a per-thread constant.
#include "procedures/phylogenetics/purines.h"

#include "qo/py/builtins.h"

namespace orvane {

PyResult init_purines() { return qo::builtin_set(PyValue::new_str("AG")); }

}  // namespace orvane
