// Methods of numbers: conjugate, is_integer and bit_length, each answered
// only by the kinds Python gives it (a Float has no bit_length).
#include <cmath>

#include "py/method_handlers.h"
#include "py/method_names.h"
#include "sym/big_integer.h"

namespace qo {

namespace {

enum class NumberMethod { Conjugate, IsInteger, BitLength };

constexpr auto kNumberMethods = name_table<NumberMethod>({
    {"conjugate", NumberMethod::Conjugate},
    {"is_integer", NumberMethod::IsInteger},
    {"bit_length", NumberMethod::BitLength},
});

bool is_integer_kind(Kind k) { return k == Kind::Bool || k == Kind::Int || k == Kind::BigInt; }

bool kind_has(Kind k, NumberMethod m) {
    switch (m) {
        case NumberMethod::Conjugate: return true;
        case NumberMethod::IsInteger: return k != Kind::Complex;
        case NumberMethod::BitLength: return is_integer_kind(k);
    }
    return false;
}

PyValue number_conjugate(const PyValue& x) {
    if (x.is(Kind::Bool)) return PyValue::from_i64(x.as_bool() ? 1 : 0);
    // Negating flips the sign bit, so a zero imaginary part turns into -0.0
    // (and -0.0 into 0.0), as Python's conjugate does.
    if (x.is(Kind::Complex)) return PyValue::from_complex(x.complex_re(), -x.complex_im());
    return x;
}

PyValue number_is_integer(const PyValue& x) {
    if (x.is(Kind::Float)) {
        double f = x.as_float();
        return PyValue::from_bool(std::isfinite(f) && f == std::trunc(f));
    }
    if (x.is(Kind::Fraction)) return PyValue::from_bool(x.fraction().is_integer());
    return PyValue::from_bool(true);
}

PyValue number_bit_length(const PyValue& x) {
    uint64_t bits = bigint_bit_length(*value_to_bigint(x));
    return PyValue::from_i64(static_cast<int64_t>(bits));
}

}  // namespace

Result<PyValue> number_call_method(const PyValue& number, std::string_view name, Args) {
    auto method = kNumberMethods.find(name);
    if (!method || !kind_has(number.kind(), *method)) return fail(unknown_method_error(name));
    switch (*method) {
        case NumberMethod::Conjugate: return number_conjugate(number);
        case NumberMethod::IsInteger: return number_is_integer(number);
        case NumberMethod::BitLength: return number_bit_length(number);
    }
    return fail(unknown_method_error(name));
}

}  // namespace qo
