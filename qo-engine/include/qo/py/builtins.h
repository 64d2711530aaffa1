// The builtin functions the procedures call directly: set, dict, zip,
// enumerate, min, max, sorted, sum, int, float, Fraction, x.denominator, and
// math's factorial, comb and fsum. Each is its own operation on PyValues
// (positional arguments only); arguments are borrowed and never changed.
//
// Differences from Python the procedures rely on: zip and enumerate build a
// whole List at once, sum adds floats with compensated summation, and the
// integer builtins refuse results past fixed size limits (4300 digits for
// int() of a text, 200000 for factorial, about 2^22 bits for comb).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qo/py/value.h"

namespace qo {

// --- containers (builtins_containers.cpp) ---
Result<PyValue> builtin_set(const PyValue& x);
// dict(x, **pairs): x a Dict, or an iterable of two-item iterables; then the
// keyword pairs (key value, value) in order.
Result<PyValue> builtin_dict(const PyValue& x, std::span<const std::pair<PyValue, PyValue>> pairs = {});

// --- iteration, ordering and sums (builtins_iter.cpp) ---
Result<PyValue> builtin_zip(std::span<const PyValue> args);
Result<PyValue> builtin_enumerate(const PyValue& x);
// min(args) when is_max is false, max(args) when set; one argument is an
// iterable of candidates, two or more are the candidates.
Result<PyValue> builtin_minmax(std::span<const PyValue> args, bool is_max);
// max(x, key=key): the first item with the greatest key.
Result<PyValue> builtin_minmax_key(const PyValue& x, const PyValue& key);
Result<PyValue> builtin_sorted(const PyValue& x, bool reverse);
Result<PyValue> builtin_sorted_key(const PyValue& x, const PyValue& key, bool reverse);
// sum(x, start); start absent means Int 0.
Result<PyValue> builtin_sum(const PyValue& x, const std::optional<PyValue>& start = std::nullopt);
// math.fsum(x): the correctly rounded sum of the items as doubles.
Result<PyValue> math_fsum(const PyValue& x);
// math.fsum's exactly rounded sum, one double at a time: add() fails with
// Overflow when finite items overflow; total() fails with "-inf + inf in
// fsum" when infinities of both signs met, and gives NaN after a NaN.
class FsumAccumulator {
public:
    Status add(double v);
    Result<double> total() const;

private:
    std::vector<double> partials_;  // non-overlapping, increasing magnitude
    double special_sum_ = 0.0;
    double inf_sum_ = 0.0;
};

Result<double> fsum_doubles(std::span<const double> items);

// --- numbers (builtins_numbers.cpp) ---
Result<PyValue> builtin_int(const PyValue& x);
Result<PyValue> builtin_float(const PyValue& x);
// Fraction(x) or Fraction(n, d); surplus arguments are ignored.
Result<PyValue> builtin_fraction(std::span<const PyValue> args);
// x.denominator: 1 for integers, a Fraction's denominator.
Result<PyValue> denominator(const PyValue& x);
Result<PyValue> math_factorial(const PyValue& x);
Result<PyValue> math_comb(const PyValue& n, const PyValue& k);

// A finite double truncated toward zero, as Int or BigInt; a non-finite v
// fails Unsupported "an integer beyond 64 bits".
Result<PyValue> int_from_float(double v);
// a * (a + 1) * ... * b (1 when b < a). Callers bound the range: the
// product of a long range is enormous.
mpz_class range_product(int64_t a, int64_t b);

}  // namespace qo
