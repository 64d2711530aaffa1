// Nearest-neighbour melting temperature of a DNA duplex (Allawi and
// SantaLucia 1997 parameters, SantaLucia 1998 sodium correction).
//
// Every sum and product runs through the runtime's operations in the order
// written, since that order fixes the last bits of the result. Only the stack
// loop reads bytes: each of the N - 1 stacks costs the four counted steps of
// building its key (two slice ends and two concatenations), and its (dH, dS)
// pair is looked up once per distinct dinucleotide.
#include <string>
#include <unordered_map>
#include <utility>

#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/math_module.h"
#include "qo/py/methods.h"

namespace orvane {

namespace {

PyValue str(const char* s) { return PyValue::new_str(s); }
PyValue f(double x) { return PyValue::from_f64(x); }
PyValue i(int64_t x) { return PyValue::from_i64(x); }

// Running dH and dS; add() is the "+=" of a (dH, dS) Tuple.
struct Thermo {
    PyValue dh = f(0.0);
    PyValue ds = f(0.0);

    qo::Status add(const PyValue& pair) {
        QO_TRY(const PyValue h, qo::get_item(pair, i(0)));
        QO_TRY(dh, qo::iadd(dh, h));
        QO_TRY(const PyValue s, qo::get_item(pair, i(1)));
        QO_TRY(ds, qo::iadd(ds, s));
        return {};
    }
    qo::Status add_key(const PyValue& nn, const char* key) {
        QO_TRY(const PyValue pair, qo::get_item(nn, str(key)));
        return add(pair);
    }
};

// The parameters of the stack whose key is (x y "/" px py), found as written
// or, failing that, with the whole key reversed.
PyResult stack_pair(const PyValue& nn, std::string_view key_text) {
    const PyValue key = PyValue::new_str(key_text);
    QO_TRY(const bool found, qo::contains(nn, key));
    if (found) return qo::get_item(nn, key);
    const std::string reversed(key_text.rbegin(), key_text.rend());
    return qo::get_item(nn, PyValue::new_str(reversed));
}

qo::Status add_stacks(Thermo& sum, const PyValue& nn, std::string_view seq, std::string_view comp) {
    // By the two bytes of seq: the complement below them follows from them.
    std::unordered_map<unsigned, PyValue> pairs;
    for (size_t k = 0; k + 1 < seq.size(); ++k) {
        QO_CHECK(detail::count_work_steps(4));
        const unsigned slot = static_cast<unsigned>(static_cast<unsigned char>(seq[k])) << 8 |
                              static_cast<unsigned char>(seq[k + 1]);
        auto hit = pairs.find(slot);
        if (hit == pairs.end()) {
            std::string key(seq.substr(k, 2));
            key += '/';
            key += comp.substr(k, 2);
            QO_TRY(PyValue pair, stack_pair(nn, key));
            hit = pairs.emplace(slot, std::move(pair)).first;
        }
        QO_CHECK(sum.add(hit->second));
    }
    return {};
}

PyResult ln(const PyValue& x) { return qo::math_call("log", x); }

}  // namespace

PyResult tm_nearest_neighbor(const PyValue& seq, const PyValue& Na, const PyValue& dnac1, const PyValue& dnac2) {
    if (!seq.is(qo::Kind::Str) || !seq.str_is_ascii())
        return qo::fail(qo::PyError::type("an ASCII sequence text is required"));
    QO_TRY(const PyValue nn, nn_params());
    QO_TRY(const PyValue table, dna_complement_table());
    QO_TRY(const PyValue comp, qo::call_method(seq, "translate", {&table, 1}));

    Thermo sum;
    QO_CHECK(sum.add_key(nn, "init"));
    QO_TRY(bool has_gc, qo::contains(seq, str("G")));
    if (!has_gc) {
        QO_TRY(has_gc, qo::contains(seq, str("C")));
    }
    QO_CHECK(sum.add_key(nn, has_gc ? "init_oneG/C" : "init_allA/T"));
    const PyValue t = str("T");
    QO_TRY(const PyValue starts_t, qo::call_method(seq, "startswith", {&t, 1}));
    if (starts_t.truthy()) QO_CHECK(sum.add_key(nn, "init_5T/A"));
    const PyValue a = str("A");
    QO_TRY(const PyValue ends_a, qo::call_method(seq, "endswith", {&a, 1}));
    if (ends_a.truthy()) QO_CHECK(sum.add_key(nn, "init_5T/A"));

    // Terminal pairs: how many of the two ends are A or T, and G or C.
    QO_TRY(const PyValue first, qo::get_item(seq, i(0)));
    QO_TRY(const PyValue last, qo::get_item(seq, i(-1)));
    QO_TRY(const PyValue ends, qo::add(first, last));
    auto count_in_ends = [&ends](const char* x, const char* y) -> PyResult {
        const PyValue px = str(x), py = str(y);
        QO_TRY(const PyValue nx, qo::call_method(ends, "count", {&px, 1}));
        QO_TRY(const PyValue ny, qo::call_method(ends, "count", {&py, 1}));
        return qo::add(nx, ny);
    };
    QO_TRY(const PyValue at, count_in_ends("A", "T"));
    QO_TRY(const PyValue gc, count_in_ends("G", "C"));
    QO_TRY(const PyValue init_at, qo::get_item(nn, str("init_A/T")));
    QO_TRY(const PyValue init_gc, qo::get_item(nn, str("init_G/C")));
    for (const auto& [pair, n] : {std::pair{init_at, at}, std::pair{init_gc, gc}}) {
        QO_TRY(const PyValue h, qo::get_item(pair, i(0)));
        QO_TRY(const PyValue dh, qo::mul(h, n));
        QO_TRY(sum.dh, qo::iadd(sum.dh, dh));
        QO_TRY(const PyValue s, qo::get_item(pair, i(1)));
        QO_TRY(const PyValue ds, qo::mul(s, n));
        QO_TRY(sum.ds, qo::iadd(sum.ds, ds));
    }

    QO_CHECK(add_stacks(sum, nn, seq.str(), comp.str()));

    QO_TRY(const PyValue revcomp, reverse_complement(seq));
    PyValue k;
    if (qo::eq(seq, revcomp)) {
        QO_TRY(k, qo::mul(dnac1, f(1e-9)));
        QO_CHECK(sum.add_key(nn, "sym"));
    } else {
        QO_TRY(const PyValue half, qo::truediv(dnac2, f(2.0)));
        QO_TRY(const PyValue diff, qo::sub(dnac1, half));
        QO_TRY(k, qo::mul(diff, f(1e-9)));
    }

    // Sodium correction of the entropy: 0.368 (N - 1) ln[Na+], Na in mol/L.
    QO_TRY(const PyValue n, qo::len(seq));
    QO_TRY(const PyValue bonds, qo::sub(n, i(1)));
    QO_TRY(const PyValue factor, qo::mul(f(0.368), bonds));
    QO_TRY(const PyValue molar, qo::mul(Na, f(0.001)));
    QO_TRY(const PyValue ln_na, ln(molar));
    QO_TRY(const PyValue salt, qo::mul(factor, ln_na));
    QO_TRY(sum.ds, qo::iadd(sum.ds, salt));

    // Tm = 1000 dH / (dS + R ln k) - 273.15.
    QO_TRY(const PyValue top, qo::mul(i(1000), sum.dh));
    QO_TRY(const PyValue ln_k, ln(k));
    QO_TRY(const PyValue r_ln_k, qo::mul(f(1.987), ln_k));
    QO_TRY(const PyValue bottom, qo::add(sum.ds, r_ln_k));
    QO_TRY(const PyValue kelvin, qo::truediv(top, bottom));
    return qo::sub(kelvin, f(273.15));
}

}  // namespace orvane
