// BigRational: the engine's one exact rational (Fraction values, Expr
// rationals, Poly coefficients). Always reduced, denominator positive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <gmpxx.h>

namespace qo {

enum class Ordering : int8_t { Less = -1, Equal = 0, Greater = 1 };

class BigRational {
public:
    BigRational() = default;  // 0/1
    explicit BigRational(const mpz_class& n) : q_(n) {}
    explicit BigRational(mpq_class q) : q_(std::move(q)) { q_.canonicalize(); }

    static BigRational from_ints(int64_t num, uint64_t den);
    static BigRational from_int(int64_t n);
    // n/d with d != 0; reduced, sign moved to the numerator.
    static BigRational from_big(const mpz_class& n, const mpz_class& d);

    const mpz_class& num() const { return q_.get_num(); }
    const mpz_class& den() const { return q_.get_den(); }
    const mpq_class& raw() const { return q_; }

    int sign() const { return sgn(q_); }
    bool is_zero() const { return sgn(q_) == 0; }
    bool is_negative() const { return sgn(q_) < 0; }
    bool is_integer() const { return q_.get_den() == 1; }
    bool is_one() const { return q_.get_num() == q_.get_den(); }

    BigRational clone() const { return *this; }

    static BigRational add(const BigRational& a, const BigRational& b);
    static BigRational sub(const BigRational& a, const BigRational& b);
    static BigRational mul(const BigRational& a, const BigRational& b);
    // a / b; callers refuse a zero divisor first.
    static BigRational div(const BigRational& a, const BigRational& b);
    static BigRational trunc(const BigRational& a);
    static BigRational floor(const BigRational& a);

    BigRational& operator-=(const BigRational& b);
    BigRational& operator*=(const BigRational& b);
    BigRational neg() const;
    BigRational abs() const;
    BigRational reciprocal() const;  // of a non-zero value
    BigRational pow(uint64_t n) const;

    // The double nearest to the value, ties to even, subnormals included;
    // beyond the double range it is an infinity.
    double to_double() const;

    // "n" when the denominator is 1, else "n/d".
    std::string to_string() const;

    friend Ordering compare(const BigRational& a, const BigRational& b);
    friend bool operator==(const BigRational& a, const BigRational& b) { return a.q_ == b.q_; }

private:
    mpq_class q_;
};

Ordering compare(const BigRational& a, const BigRational& b);

}  // namespace qo
