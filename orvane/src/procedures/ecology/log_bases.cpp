// The Shannon index's logarithm bases as a per-thread Dict.
#include "procedures/ecology/log_bases.h"

#include "procedures/ecology/ecology_values.h"

namespace orvane {

PyResult init_log_bases() {
    // 2.718281828459045 is the double nearest e.
    return ecology::dict_of({
        {"e", PyValue::from_f64(2.718281828459045)},
        {"2", PyValue::from_f64(2.0)},
        {"10", PyValue::from_f64(10.0)},
    });
}

}  // namespace orvane
