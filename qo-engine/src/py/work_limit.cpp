// The error of a counted operation past the work limit.
#include "qo/py/work_limit.h"

namespace qo {

// Kept out of line so the hot path holds no string construction.
PyError work_limit_error() { return PyError::unsupported("work limit"); }

}  // namespace qo
