// Decimal texts of integers and the Python forms of complex numbers.
#include <bit>
#include <charconv>
#include <cmath>

#include "qo/core/number_format.h"
#include "qo/py/repr.h"
#include "sym/big_integer.h"

namespace qo {

namespace {

// Python refuses to write an int of more than this many digits.
constexpr size_t int_max_str_digits = 4300;

// 10^4300 lies between 2^14284 and 2^14285, so any magnitude of at most 14284
// bits has at most 4300 digits, and any of 14289 bits or more (>= 2^14288,
// about 1.3 x 10^4301) has at least 4302. Only the few bit lengths in
// between need their digits counted.
constexpr uint64_t always_fits_bits = 14284;
constexpr uint64_t never_fits_bits = 14289;

PyError too_many_digits_error() {
    return PyError::value("Exceeds the limit (" + std::to_string(int_max_str_digits) +
                          " digits) for integer string conversion; use sys.set_int_max_str_digits() to increase "
                          "the limit");
}

}  // namespace

std::string int_repr(int64_t v) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

Result<std::string> bigint_repr(const mpz_class& v) {
    uint64_t bits = bigint_bit_length(v);
    if (bits >= never_fits_bits) return fail(too_many_digits_error());
    std::string text = v.get_str(10);
    if (bits > always_fits_bits) {
        size_t digits = text.size() - (v < 0 ? 1 : 0);
        if (digits > int_max_str_digits) return fail(too_many_digits_error());
    }
    return text;
}

std::string complex_part_text(double x) {
    if (std::isnan(x)) return "nan";
    std::string text = float_repr(x);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

std::string complex_repr(double re, double im) {
    std::string imag = complex_part_text(im);
    // Only a real part of positive zero is left out; -0.0 is written.
    if (std::bit_cast<uint64_t>(re) == 0) return imag + "j";
    std::string signed_imag = imag.starts_with("-") ? imag : "+" + imag;
    return "(" + complex_part_text(re) + signed_imag + "j)";
}

}  // namespace qo
