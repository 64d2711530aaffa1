// The bit operators |, & and ^: set algebra on Lists and Sets (and the merge
// of two Dicts by |), Bool logic on two Bools, and two's-complement bit
// operations on integers of any size (a negative number acts as an endless
// run of leading one bits).
#include "py/numeric_operands.h"
#include "py/operand_rules.h"
#include "qo/py/power.h"

namespace qo {

namespace {

enum class BitOp : char { Or = '|', And = '&', Xor = '^' };

const char* op_text(BitOp op) {
    switch (op) {
        case BitOp::Or: return "|";
        case BitOp::And: return "&";
        case BitOp::Xor: return "^";
    }
    return "?";
}

template <class T>
T apply_bits(BitOp op, T x, T y) {
    switch (op) {
        case BitOp::Or: return x | y;
        case BitOp::And: return x & y;
        case BitOp::Xor: return x ^ y;
    }
    return x;
}

Result<PyValue> bit_operation(BitOp op, const PyValue& a, const PyValue& b) {
    if (auto r = set_binary_op(a, b, static_cast<char>(op))) return std::move(*r);
    if (a.is(Kind::Bool) && b.is(Kind::Bool)) return PyValue::from_bool(apply_bits(op, a.as_bool(), b.as_bool()));
    if (auto big = big_int_operands(a, b)) {
        // GMP's mpz_ior, mpz_and and mpz_xor already use two's-complement meaning.
        mpz_class r;
        switch (op) {
            case BitOp::Or: mpz_ior(r.get_mpz_t(), big->first.get_mpz_t(), big->second.get_mpz_t()); break;
            case BitOp::And: mpz_and(r.get_mpz_t(), big->first.get_mpz_t(), big->second.get_mpz_t()); break;
            case BitOp::Xor: mpz_xor(r.get_mpz_t(), big->first.get_mpz_t(), big->second.get_mpz_t()); break;
        }
        return PyValue::from_int(r);
    }
    if (auto ints = small_int_pair(a, b)) return PyValue::from_i64(apply_bits(op, ints->first, ints->second));
    return fail(unsupported_operand_error(op_text(op)));
}

}  // namespace

Result<PyValue> bit_or(const PyValue& a, const PyValue& b) { return bit_operation(BitOp::Or, a, b); }
Result<PyValue> bit_and(const PyValue& a, const PyValue& b) { return bit_operation(BitOp::And, a, b); }
Result<PyValue> bit_xor(const PyValue& a, const PyValue& b) { return bit_operation(BitOp::Xor, a, b); }

}  // namespace qo
