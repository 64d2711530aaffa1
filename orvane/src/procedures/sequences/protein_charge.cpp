// The net charge of a protein at a pH: Henderson-Hasselbalch partial charges
// with the Bjellqvist pK set, terminal pKs chosen by the first and last
// residue.
//
//   charge_model(seq) -> pos, neg (pK Dicts) and the group counts, once
//   charge_of(model, pH) -> sum over pos - sum over neg, term by term
//
// Each term is pH - pK (or pK - pH), 10 ** that, + 1.0, 1.0 / that, times the
// count, added to its running total: the runtime's operations in exactly this
// order, so the last bits (and the work count) are those of the model.
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/containers.h"
#include "qo/py/methods.h"
#include "qo/py/power.h"

namespace orvane {

namespace {

struct ChargeModel {
    PyValue pos;     // copy of pka_positive, "Nterm" maybe replaced
    PyValue neg;     // copy of pka_negative, "Cterm" maybe replaced
    PyValue counts;  // K R H D E C Y as Floats, then "Nterm" and "Cterm" 1.0
};

// The terminal override: table[residue] replaces pks[group] when present.
qo::Status override_terminus(const PyValue& pks, const char* group, const PyValue& table, const PyValue& residue) {
    QO_TRY(const bool known, qo::contains(table, residue));
    if (!known) return {};
    QO_TRY(PyValue pk, qo::get_item(table, residue));
    return qo::set_item(pks, PyValue::new_str(group), std::move(pk));
}

qo::Result<ChargeModel> charge_model(const PyValue& seq) {
    if (!seq.is(qo::Kind::Str) || !seq.str_is_ascii())
        return qo::fail(qo::PyError::type("an ASCII sequence text is required"));
    QO_TRY(const PyValue positive, pka_positive());
    QO_TRY(const PyValue negative, pka_negative());
    ChargeModel model;
    QO_TRY(model.pos, qo::builtin_dict(positive));
    QO_TRY(model.neg, qo::builtin_dict(negative));

    QO_TRY(const PyValue first, qo::get_item(seq, PyValue::from_i64(0)));
    QO_TRY(const PyValue nterm, pka_nterm_table());
    QO_CHECK(override_terminus(model.pos, "Nterm", nterm, first));
    QO_TRY(const PyValue last, qo::get_item(seq, PyValue::from_i64(-1)));
    QO_TRY(const PyValue cterm, pka_cterm_table());
    QO_CHECK(override_terminus(model.neg, "Cterm", cterm, last));

    // The seven counts of one pass equal seq.count(letter) for each letter.
    const detail::LetterCounts letters = detail::count_letters(seq.str());
    std::vector<std::pair<PyValue, PyValue>> counts;
    for (char c : std::string_view("KRHDECY"))
        counts.emplace_back(PyValue::new_str(std::string_view(&c, 1)),
                            PyValue::from_f64(static_cast<double>(letters[c])));
    counts.emplace_back(PyValue::new_str("Nterm"), PyValue::from_f64(1.0));
    counts.emplace_back(PyValue::new_str("Cterm"), PyValue::from_f64(1.0));
    model.counts = PyValue::new_dict(std::move(counts));
    return model;
}

// Sum over the groups of pks of count / (10 ** exponent + 1.0), where the
// exponent is pH - pK for the positive groups and pK - pH for the negative.
PyResult partial_charges(const PyValue& pks, const PyValue& counts, const PyValue& pH, bool positive) {
    const PyValue ten = PyValue::from_i64(10);
    const PyValue one = PyValue::from_f64(1.0);
    PyValue total = PyValue::from_f64(0.0);
    QO_TRY(const PyValue items, qo::call_method(pks, "items", {}));
    for (const PyValue& item : items.list().items) {
        const PyValue& group = item.tuple().items[0];
        const PyValue& pk = item.tuple().items[1];
        QO_TRY(const PyValue exponent, positive ? qo::sub(pH, pk) : qo::sub(pk, pH));
        QO_TRY(const PyValue power, qo::pow(ten, exponent));
        QO_TRY(const PyValue denominator, qo::add(power, one));
        QO_TRY(const PyValue fraction, qo::truediv(one, denominator));
        QO_TRY(const PyValue count, qo::get_item(counts, group));
        QO_TRY(const PyValue term, qo::mul(count, fraction));
        QO_TRY(total, qo::iadd(total, term));
    }
    return total;
}

PyResult charge_of(const ChargeModel& model, const PyValue& pH) {
    QO_TRY(const PyValue positive, partial_charges(model.pos, model.counts, pH, true));
    QO_TRY(const PyValue negative, partial_charges(model.neg, model.counts, pH, false));
    return qo::sub(positive, negative);
}

}  // namespace

PyResult protein_charge(const PyValue& seq, const PyValue& pH) {
    QO_TRY(const ChargeModel model, charge_model(seq));
    return charge_of(model, pH);
}

PyResult protein_charge_magnitude(const PyValue& seq, const PyValue& pH) {
    QO_TRY(const ChargeModel model, charge_model(seq));
    QO_TRY(const PyValue positive, partial_charges(model.pos, model.counts, pH, true));
    QO_TRY(const PyValue negative, partial_charges(model.neg, model.counts, pH, false));
    QO_TRY(const double p, positive.to_f64());
    QO_TRY(const double n, negative.to_f64());
    return PyValue::from_f64(p + n);
}

PyResult make_charge_at_ph(const PyValue& seq) {
    QO_TRY(ChargeModel model, charge_model(seq));
    auto shared = std::make_shared<const ChargeModel>(std::move(model));
    return PyValue::new_function([shared](std::span<const PyValue> args) -> PyResult {
        // Called without an argument the pH is None, which the subtraction refuses.
        return charge_of(*shared, args.empty() ? PyValue::none() : args[0]);
    });
}

}  // namespace orvane
