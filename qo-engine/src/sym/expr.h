// Expr: an immutable symbolic expression in canonical form.
//
// Only the variants the value runtime builds itself exist so far: exact
// rationals, symbols and ComplexInfinity. The canonical sums, products,
// powers and functions come with the symbolic algebra; until then every
// operation that would need them returns the `symbolic_algebra_missing`
// error instead of a wrong answer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "py/errors.h"
#include "sym/big_rational.h"

namespace qo {

class Expr {
public:
    enum class Variant : uint8_t { Rational, Symbol, ComplexInfinity };

    static Expr rational(BigRational q);
    static Expr integer(int64_t n) { return rational(BigRational::from_int(n)); }
    static Expr symbol(std::string name);
    static Expr complex_infinity();

    Variant variant() const { return node_->variant; }
    bool is_rational() const { return variant() == Variant::Rational; }
    bool is_symbol() const { return variant() == Variant::Symbol; }
    bool is_zero() const { return is_rational() && node_->q.is_zero(); }
    const BigRational& as_rational() const { return node_->q; }
    const std::string& symbol_name() const { return node_->name; }

    // Structural equality; never fails.
    static bool eq(const Expr& a, const Expr& b);

    static Result<Expr> add(const Expr& a, const Expr& b);
    static Result<Expr> sub(const Expr& a, const Expr& b);
    static Result<Expr> mul(const Expr& a, const Expr& b);
    static Result<Expr> div(const Expr& a, const Expr& b);  // b is not the rational 0
    static Result<Expr> pow(const Expr& a, const Expr& b);
    static Result<Expr> neg(const Expr& a);

    // Structural operations (expr_rewrite.cpp). subs replaces every symbol
    // named in the list by the first replacement for that name, all at once:
    // a replacement is not searched again. has_symbol: `target` occurs in e
    // as a whole subexpression.
    struct Substitution;
    static Expr subs(const Expr& e, const std::vector<Substitution>& substitutions);
    static Expr expand(const Expr& e);
    static bool has_symbol(const Expr& e, const Expr& target);

    // Adds the distinct symbol names of e to `names`.
    static void collect_symbols(const Expr& e, std::vector<std::string>& names);

    // The numeric value with each symbol asked of `lookup`; fails when the
    // lookup has no value for a symbol.
    using SymbolLookup = std::function<std::optional<double>(const std::string&)>;
    static Result<double> evalf(const Expr& e, const SymbolLookup& lookup);
    // evalf with no symbols bound.
    static Result<double> evalf(const Expr& e);

    static std::string to_string(const Expr& e);

private:
    struct Node {
        Variant variant;
        BigRational q;
        std::string name;
    };
    explicit Expr(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
    std::shared_ptr<const Node> node_;
};

struct Expr::Substitution {
    std::string name;
    Expr replacement;
};

// The internal error of an operation that needs the symbolic algebra.
PyError symbolic_algebra_missing(const char* operation);

}  // namespace qo
