// Nearest-neighbour parameters of Allawi and SantaLucia (1997): key -> (dH in
// kcal/mol, dS in cal/(K mol)). The initiation terms that the set leaves at
// zero are Int 0, so adding them keeps a Float running sum unchanged.
#include <utility>
#include <vector>

#include "procedures/sequences/sequence_tables.h"

namespace orvane {

namespace {

PyValue pair_of(PyValue dh, PyValue ds) { return PyValue::new_tuple({std::move(dh), std::move(ds)}); }
PyValue f(double x) { return PyValue::from_f64(x); }
PyValue zero() { return PyValue::from_i64(0); }

}  // namespace

PyResult init_nn_params() {
    std::vector<std::pair<PyValue, PyValue>> e;
    auto add = [&e](const char* key, PyValue value) { e.emplace_back(PyValue::new_str(key), std::move(value)); };
    add("init", pair_of(zero(), zero()));
    add("init_A/T", pair_of(f(2.3), f(4.1)));
    add("init_G/C", pair_of(f(0.1), f(-2.8)));
    add("init_oneG/C", pair_of(zero(), zero()));
    add("init_allA/T", pair_of(zero(), zero()));
    add("init_5T/A", pair_of(zero(), zero()));
    add("sym", pair_of(zero(), f(-1.4)));
    add("AA/TT", pair_of(f(-7.9), f(-22.2)));
    add("AT/TA", pair_of(f(-7.2), f(-20.4)));
    add("TA/AT", pair_of(f(-7.2), f(-21.3)));
    add("CA/GT", pair_of(f(-8.5), f(-22.7)));
    add("GT/CA", pair_of(f(-8.4), f(-22.4)));
    add("CT/GA", pair_of(f(-7.8), f(-21.0)));
    add("GA/CT", pair_of(f(-8.2), f(-22.2)));
    add("CG/GC", pair_of(f(-10.6), f(-27.2)));
    add("GC/CG", pair_of(f(-9.8), f(-24.4)));
    add("GG/CC", pair_of(f(-8.0), f(-19.9)));
    return PyValue::new_dict(std::move(e));
}

}  // namespace orvane
