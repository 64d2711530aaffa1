// The engine's own double-precision exponential, logarithm, power and
// hyperbolic functions. Results do not depend on the platform's maths library
// (only its correctly rounded fma is used), so they match to the last bit on
// every machine. Each kernel is a pure function: no error state, no allocation;
// special inputs give the IEEE/C99 values (inf, NaN, signed zeros).
//
//   exp, log, pow             table-driven (128 entries), about 0.52 ulp
//   log10_parts               k*log10(2) + log(m)/ln 10 over log
//   log1p, expm1              fdlibm's algorithms, within 1 ulp
//   sinh, cosh, tanh          fdlibm's, over exp and expm1 (about 2 ulps)
#pragma once

namespace qo::kernel {

double exp(double x);
double log(double x);
double pow(double x, double y);
double log10_parts(double x);
double log1p(double x);
double expm1(double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);

}  // namespace qo::kernel
