// The polynomial view of an expression: its coefficient list in one symbol
// (entries may be any expressions free of that symbol) and, when every entry
// is rational, the Poly it stands for.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {

// Powers above this are not multiplied out into coefficient lists.
inline constexpr int64_t kMaxCoefficientPower = 512;

// Whether a symbol named `name` occurs in e.
bool has_symbol_named(const Expr& e, const std::string& name);

// Entry i multiplies name**i; nothing when e is not a polynomial in `name`
// (a function of it, a negative, fractional or symbolic power, a power above
// kMaxCoefficientPower). Entries are kept multiplied out; every term product
// is one work step. Fails with the work limit, or with "expansion too large"
// when the entries together would hold more than kMaxExpandedTerms terms.
Result<std::optional<std::vector<Expr>>> poly_coefficients(const Expr& e, const std::string& name);

// The coefficient list of the product of two coefficient lists, each entry
// multiplied out; fails as poly_coefficients does.
Result<std::vector<Expr>> mul_coefficients(const std::vector<Expr>& a, const std::vector<Expr>& b);

struct NotPolynomial {};
struct NonRational {};
// The Poly of a coefficient list when every entry is rational.
std::optional<Poly> rational_poly(const std::vector<Expr>& list, const std::string& gen);

// The Poly of a coefficient list: rational coefficients when every entry is
// rational, else the entries as expression coefficients, trailing zeros
// dropped (one entry kept).
Poly poly_of_coefficients(std::vector<Expr> list, const std::string& gen);

using PolyReading = std::variant<Poly, NotPolynomial, NonRational, PyError>;

// The Poly of e in `gen` (no expression coefficients), why there is none, or
// the error that stopped the reading (work limit, expansion too large).
PolyReading expr_to_poly(const Expr& e, const std::string& gen);

}  // namespace qo
