// The Arrhenius species-area fit S = c A^z: least squares of ln S on ln A.
#include <vector>

#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/ecology_values.h"
#include "procedures/kinetics/fit_line.h"
#include "qo/py/containers.h"
#include "qo/py/math_module.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace ecology;

namespace {

PyResult logarithms(const qo::ValueVec& values) {
    std::vector<PyValue> logs;
    for (const PyValue& v : values) {
        QO_TRY(PyValue ln_v, qo::math_call("log", v));
        logs.push_back(std::move(ln_v));
    }
    return PyValue::new_list(std::move(logs));
}

}  // namespace

PyResult bio_species_area(PyValue A, PyValue S, PyValue /*no_exp*/) {
    const bool paired = A.is(qo::Kind::List) && S.is(qo::Kind::List) &&
                        list_items(A).size() == list_items(S).size() && list_items(S).size() >= 2;
    QO_CHECK(require(paired, "A and S must be lists of equal length"));
    const PyValue name = PyValue::new_str("areas and species counts");
    for (const PyValue* list : {&A, &S})
        for (const PyValue& v : list_items(*list)) QO_CHECK(check_positive(name, PyValue::new_tuple({v})));

    QO_TRY(PyValue ln_a, logarithms(list_items(A)));
    QO_TRY(PyValue ln_s, logarithms(list_items(S)));
    QO_TRY(PyValue line, fit_line(ln_a, ln_s));
    QO_TRY(PyValue z, qo::get_item(line, PyValue::from_i64(0)));
    QO_TRY(PyValue ln_c, qo::get_item(line, PyValue::from_i64(1)));
    QO_TRY(PyValue r2, qo::get_item(line, PyValue::from_i64(2)));
    // Extreme areas can put ln c past the double range; exp would then fail
    // as an overflow, which the user would see as no answer at all.
    auto c = qo::math_call("exp", ln_c);
    if (!c && c.error().kind == qo::ErrorKind::Overflow)
        return require(false, "the fitted constant c is too large to represent");
    QO_TRY(PyValue c_value, std::move(c));
    return make_result(dict_of({{"c", c_value}, {"z", z}, {"r2", r2}}));
}

}  // namespace orvane
