// The exact multinomial coefficient N! / (n_1! n_2! ...), N the sum of the
// counts, built from its prime factorisation so no factorial of N is ever
// formed.
#pragma once

#include <cstdint>
#include <span>

#include <gmpxx.h>

namespace orvane::ecology {

// counts: each at least 1; their sum at most a few hundred thousand (the
// sieve of primes up to the sum is built per call).
mpz_class multinomial_coefficient(std::span<const uint64_t> counts);

}  // namespace orvane::ecology
