// Read-only tables and coefficients of the engine's maths kernels.
//
// exp_data: 2^(i/128) as (tail correction, scale) bit pairs, shared by exp and
// pow, with the reduction constants and the polynomial of exp. log_data and
// pow_log_data: the (1/c, log c) tables of the natural logarithm and of pow's
// extended-precision logarithm. log2_data: the 64-entry base-2 logarithm
// table. The fdlibm constants serve log1p, expm1, log10 and the hyperbolics.
#pragma once

#include <cstdint>

namespace qo::kernel::tables {

inline constexpr int exp_table_bits = 7;
inline constexpr int log_table_bits = 7;
inline constexpr int log2_table_bits = 6;
inline constexpr int pow_log_table_bits = 7;

struct ExpData {
    double invln2N;    // 128 / ln 2
    double negln2hiN;  // -ln 2 / 128, high part (exact products with k)
    double negln2loN;  // -ln 2 / 128, low part
    double shift;      // 1.5 * 2^52: rounds to an integer in the low bits
    double poly[4];    // C2..C5
    std::uint64_t tab[2 * (1 << exp_table_bits)];  // (tail bits, scale bits) pairs
};

struct LogEntry {
    double invc;
    double logc;
};

struct LogData {
    double ln2hi;
    double ln2lo;
    double poly[5];    // A1..A5 of log1p(r) - r, r in the table's subinterval
    double poly1[11];  // B0..B10 of log(1 + r) near 1
    LogEntry tab[1 << log_table_bits];
};

struct Log2Data {
    double invln2hi;
    double invln2lo;
    double poly[6];
    double poly1[10];
    LogEntry tab[1 << log2_table_bits];
};

struct PowLogEntry {
    double invc;
    double logc;
    double logctail;
};

struct PowLogData {
    double ln2hi;
    double ln2lo;
    double poly[7];  // already scaled as evaluated (by -2, 4 and -8)
    PowLogEntry tab[1 << pow_log_table_bits];
};

extern const ExpData exp_data;
extern const LogData log_data;
extern const Log2Data log2_data;
extern const PowLogData pow_log_data;

// fdlibm: log1p's polynomial in s^2, s = f / (2 + f).
inline constexpr double Lg1 = 0x1.5555555555593p-1;
inline constexpr double Lg2 = 0x1.999999997fa04p-2;
inline constexpr double Lg3 = 0x1.2492494229359p-2;
inline constexpr double Lg4 = 0x1.c71c51d8e78afp-3;
inline constexpr double Lg5 = 0x1.7466496cb03dep-3;
inline constexpr double Lg6 = 0x1.39a09d078c69fp-3;
inline constexpr double Lg7 = 0x1.2f112df3e5244p-3;

// fdlibm: ln 2 split so that k * ln2_hi is exact for the k of log1p and expm1.
inline constexpr double ln2_hi = 0x1.62e42fee00000p-1;
inline constexpr double ln2_lo = 0x1.a39ef35793c76p-33;
inline constexpr double invln2 = 0x1.71547652b82fep+0;
// Largest x with a finite exp(x): log(DBL_MAX) rounded.
inline constexpr double o_threshold = 0x1.62e42fefa39efp+9;

// fdlibm: expm1's rational-approximation coefficients.
inline constexpr double Q1 = -0x1.11111111110f4p-5;
inline constexpr double Q2 = 0x1.a01a019fe5585p-10;
inline constexpr double Q3 = -0x1.4ce199eaadbb7p-14;
inline constexpr double Q4 = 0x1.0cfca86e65239p-18;
inline constexpr double Q5 = -0x1.afdb76e09c32dp-23;

// fdlibm: log10(x) = k * log10(2) + log(m) / ln 10; log10(2) split so that
// k * log10_2hi is exact.
inline constexpr double ivln10 = 0x1.bcb7b1526e50ep-2;
inline constexpr double ivln10hi = 0x1.bcb7b15200000p-2;
inline constexpr double ivln10lo = 0x1.b9438ca9aadd5p-36;
inline constexpr double log10_2hi = 0x1.34413509f6000p-2;
inline constexpr double log10_2lo = 0x1.9fef311f12b36p-42;

// exp(x) / 2 just below overflow as exp(x - k ln 2) * 2^(k - 1): k is odd, and
// k ln 2 is chosen for a small relative error of the rounded product.
inline constexpr int expo2_k = 2043;
inline constexpr double expo2_kln2 = 0x1.62066151add8bp+10;

}  // namespace qo::kernel::tables
