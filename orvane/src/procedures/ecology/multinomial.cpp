// The exponent of a prime p in N! / (n_1! n_2! ...) is Legendre's sum for N
// less those for each n_i; only counts of at least p contribute. The prime
// powers are packed into 64-bit words and multiplied as a balanced tree,
// where GMP's fast multiplication pays off; the result is the same integer
// as N! divided by each n_i! in turn, at a fraction of the cost.
#include "procedures/ecology/multinomial.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace orvane::ecology {

namespace {

uint64_t legendre_exponent(uint64_t n, uint64_t p) {
    uint64_t e = 0;
    while (n >= p) {
        n /= p;
        e += n;
    }
    return e;
}

std::vector<uint64_t> primes_up_to(uint64_t limit) {
    std::vector<uint64_t> primes;
    if (limit < 2) return primes;
    std::vector<bool> composite(limit + 1, false);
    for (uint64_t p = 2; p <= limit; ++p) {
        if (composite[p]) continue;
        primes.push_back(p);
        for (uint64_t q = p * p; q <= limit; q += p) composite[q] = true;
    }
    return primes;
}

mpz_class balanced_product(std::vector<mpz_class> factors) {
    if (factors.empty()) return 1;
    while (factors.size() > 1) {
        size_t kept = 0;
        for (size_t i = 0; i + 1 < factors.size(); i += 2) factors[kept++] = factors[i] * factors[i + 1];
        if (factors.size() % 2 == 1) factors[kept++] = std::move(factors.back());
        factors.resize(kept);
    }
    return std::move(factors.front());
}

}  // namespace

mpz_class multinomial_coefficient(std::span<const uint64_t> counts) {
    uint64_t total = 0;
    for (uint64_t c : counts) total += c;
    std::vector<uint64_t> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<>());

    std::vector<mpz_class> words;
    uint64_t word = 1;
    for (uint64_t p : primes_up_to(total)) {
        uint64_t e = legendre_exponent(total, p);
        for (uint64_t c : sorted) {
            if (c < p) break;
            e -= legendre_exponent(c, p);
        }
        for (; e > 0; --e) {
            if (word > UINT64_MAX / p) {
                words.emplace_back(static_cast<unsigned long>(word));
                word = 1;
            }
            word *= p;
        }
    }
    words.emplace_back(static_cast<unsigned long>(word));
    return balanced_product(std::move(words));
}

}  // namespace orvane::ecology
