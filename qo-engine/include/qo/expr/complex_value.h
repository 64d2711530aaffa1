// The value of a formula expression: a complex number of two doubles. It has
// no arithmetic operators on purpose: every operation goes through the named
// helpers of expr/formula_eval.h, whose rules (an exactly real product stays
// real, for one) differ from std::complex's.
#pragma once

namespace qo {

struct ComplexValue {
    double re = 0;
    double im = 0;
    friend bool operator==(const ComplexValue&, const ComplexValue&) = default;
};

}  // namespace qo
