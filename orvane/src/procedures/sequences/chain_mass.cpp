// Chain masses: the letters' masses summed as the runtime's sum() sums Floats
// (compensated), less one water per bond between neighbours.
#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "qo/py/arith.h"
#include "qo/py/repr.h"

namespace orvane {

PyResult sum_masses(const PyValue& chain, const PyValue& table) {
    if (!chain.is(qo::Kind::Str) || !chain.str_is_ascii())
        return qo::fail(qo::PyError::type("an ASCII sequence text is required"));
    QO_TRY(const detail::LetterValues masses, detail::letter_values(table));
    const std::string_view text = chain.str();
    detail::CompensatedSum sum;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!masses.present[byte]) return qo::fail(qo::PyError::key(qo::str_repr(std::string_view(&c, 1))));
        sum.add(masses.value[byte]);
    }
    // sum() of no items is the Int 0.
    const PyValue total = text.empty() ? PyValue::from_i64(0) : PyValue::from_f64(sum.result());
    QO_TRY(const PyValue water, water_mass());
    QO_TRY(const PyValue bonds, qo::sub(PyValue::from_i64(static_cast<int64_t>(text.size())), PyValue::from_i64(1)));
    QO_TRY(const PyValue lost, qo::mul(bonds, water));
    return qo::sub(total, lost);
}

}  // namespace orvane
