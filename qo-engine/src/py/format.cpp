// format(value, spec): the formatter each kind of value goes to.
#include <cmath>

#include "qo/py/format.h"
#include "qo/py/repr.h"
#include "sym/big_integer.h"

namespace qo {

namespace {

PyError spec_not_supported(std::string_view spec) {
    return PyError::unsupported("format spec " + std::string(spec) + " for this value");
}

// An integer spec first; a refused spec formats the value as a double.
Result<std::string> format_small_int(int64_t v, std::string_view spec) {
    const int sign = v < 0 ? -1 : v > 0 ? 1 : 0;
    // The magnitude of INT64_MIN fits an unsigned word but not a signed one.
    const uint64_t magnitude = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // Three outcomes: an error such as a precision with "d" returns at once, a text is the answer,
    // and an empty optional means the type is not an integer one. So 3 under ".2f" falls through
    // to the double path and gives "3.00".
    QO_TRY(auto text, format_int_spec(sign, magnitude, spec));
    if (text) return std::move(*text);
    return format_float_spec(static_cast<double>(v), spec);
}

Result<std::string> format_big_int(const mpz_class& v, std::string_view spec) {
    // The plain and comma-grouped decimal forms are answered from bigint_repr directly, without
    // parsing the spec.
    if (spec.empty() || spec == "d") return bigint_repr(v);
    if (spec == "," || spec == ",d") {
        QO_TRY(auto digits, bigint_repr(v));
        return group_thousands(digits);
    }
    // The sign travels separately, so the magnitude handed over must not be negative.
    QO_TRY(auto text, format_int_spec(sgn(v), mpz_class(abs(v)), spec));
    if (text) return std::move(*text);
    const double x = bigint_to_double(v);
    // A value such as 10^400 has no finite double, so it fails with Overflow rather than being
    // written as infinity.
    if (std::isinf(x)) return fail(PyError::overflow());
    return format_float_spec(x, spec);
}

Result<std::string> format_fraction(const BigRational& q, std::string_view spec) {
    if (spec.empty()) return q.to_string();
    // Specs of the form ".Nf" are rounded exactly, half to even: 1/8 under ".2f" scales to 12.5
    // and gives "0.12". Only the specs refused there go through a double.
    if (auto text = format_fraction_fixed(q, spec)) return std::move(*text);
    return format_float_spec(q.to_double(), spec);
}

}  // namespace

Result<std::string> format(const PyValue& value, std::string_view spec) {
    switch (value.kind()) {
        case Kind::Bool:
            if (spec.empty()) return std::string(value.as_bool() ? "True" : "False");
            // With a spec a Bool is formatted as the integer 1 or 0, so True under "d" gives "1".
            return format_small_int(value.as_bool() ? 1 : 0, spec);
        case Kind::Int: return format_small_int(value.as_int(), spec);
        case Kind::BigInt: return format_big_int(value.bigint(), spec);
        case Kind::Float: return format_float_spec(value.as_float(), spec);
        case Kind::Complex:
            if (spec.empty()) return to_string(value);
            return detail::format_complex_spec(value.complex_re(), value.complex_im(), spec);
        case Kind::Fraction: return format_fraction(value.fraction(), spec);
        case Kind::Str:
            if (spec.empty()) return std::string(value.str());
            return fail(spec_not_supported(spec));
        default:
            if (spec.empty()) return to_string(value);
            return fail(spec_not_supported(spec));
    }
}

}  // namespace qo
