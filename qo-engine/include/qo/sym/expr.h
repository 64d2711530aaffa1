// Expr: an immutable symbolic expression, canonical from the moment it exists.
//
// Ten variants (Rational, Pi, E, Symbol, Add, Mul, Pow, Function,
// ComplexInfinity, NaN) over exact rationals. Sums, products, powers and
// functions are made only by their canonical constructors (sum, product, pow,
// scale, apply), so structural equality is the engine's equality of
// expressions and there is no later simplification pass. Nodes are shared by
// non-atomic reference counts: an expression never leaves its thread.
//
// Where things live:
//   expr.cpp             nodes, atoms, accessors, the total order, equality
//   expr_sum.cpp         split_coefficient, sum, add, sub
//   expr_product.cpp     product, scale, mul, div, neg
//   expr_pow.cpp         pow, sqrt
//   exact_power.cpp      rational_power, split_power (exact_power.h)
//   expr_function.cpp    apply and the exact function values
//   expr_print.cpp       to_string, term_degree
//   expr_evalf.cpp       evalf, collect_symbols, is_symbol_free, has_undefined
//   expr_rewrite.cpp     subs, has_symbol
//   expr_expand.cpp      expand, multiply_out (expr_expand.h)
//   diff.cpp             diff; pysym/integrate.cpp, pysym/real_value.cpp
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qo/py/errors.h"
#include "qo/sym/big_rational.h"
#include "qo/sym/function_kind.h"

namespace qo {

// Why evalf gives no value.
enum class EvalfFailure : uint8_t {
    Undefined,  // no finite real value (free symbol, zoo, nan, pole, overflow)
    NotReal,    // the real value does not exist (even root or log of a negative)
};

// Why real_value gives no value.
enum class RealValueFailure : uint8_t { Pole, NotNumeric, NotReal };

// Trees larger than this are not printed out (see Expr::to_string).
inline constexpr uint64_t kMaxPrintedNodes = uint64_t{1} << 21;

class Expr {
public:
    enum class Variant : uint8_t { Rational, Pi, E, Symbol, Add, Mul, Pow, Function, ComplexInfinity, NaN };

    // The value of a symbol for numeric evaluation, or nothing.
    using SymbolLookup = std::function<std::optional<double>(const std::string&)>;
    struct Substitution;

    Expr();  // the rational 0
    // Copies share the node. A moved-from Expr holds no node: assign to it
    // or destroy it, nothing else.
    Expr(const Expr& other) noexcept;
    Expr(Expr&& other) noexcept;
    Expr& operator=(const Expr& other) noexcept;
    Expr& operator=(Expr&& other) noexcept;
    ~Expr();

    // ---- atoms (made directly) -------------------------------------------
    static Expr rational(BigRational q);
    static Expr integer(int64_t n);
    static Expr pi();
    static Expr e();
    static Expr symbol(std::string name);
    static Expr complex_infinity();
    static Expr nan();

    // ---- reading ---------------------------------------------------------
    Variant variant() const;
    // Nodes of the expression written out as a tree, a shared subexpression
    // counted at each occurrence (saturating): the cost of a walk over it.
    uint64_t tree_size() const;
    bool is(Variant v) const { return variant() == v; }
    bool is_rational() const { return is(Variant::Rational); }
    bool is_symbol() const { return is(Variant::Symbol); }
    bool is_add() const { return is(Variant::Add); }
    bool is_mul() const { return is(Variant::Mul); }
    bool is_pow() const { return is(Variant::Pow); }
    bool is_function() const { return is(Variant::Function); }
    bool is_function(FunctionKind k) const;
    bool is_zero() const;                 // the rational 0
    bool is_integer() const;              // a rational with denominator 1
    bool is_one_value() const;            // the rational 1 (see is_one)
    bool is_minus_one() const;            // the rational -1

    const BigRational& as_rational() const;         // Rational only
    const std::string& symbol_name() const;         // Symbol only
    const std::vector<Expr>& terms() const;         // Add only, stored order
    const std::vector<Expr>& factors() const;       // Mul only, stored order
    const std::vector<Expr>& operands() const;      // Add/Mul items; Pow [base, exponent]; Function [argument]
    const Expr& base() const;                       // Pow only
    const Expr& exponent() const;                   // Pow only
    FunctionKind function_kind() const;             // Function only
    const Expr& argument() const;                   // Function only

    // ---- order, equality, symbols ----------------------------------------
    // The total order keying every canonical collection.
    static Ordering cmp(const Expr& a, const Expr& b);
    // Structural equality; on canonical expressions, mathematical equality.
    static bool eq(const Expr& a, const Expr& b);
    // Appends every symbol name of e not yet in `names`, in order of first occurrence.
    static void collect_symbols(const Expr& e, std::vector<std::string>& names);
    static bool is_symbol_free(const Expr& e);
    static bool is_one(const Expr& e) { return e.is_one_value(); }
    // Whether zoo or nan occurs anywhere in e.
    static bool has_undefined(const Expr& e);

    // ---- canonical constructors (never fail) ------------------------------
    // term = coefficient * rest.
    static std::pair<BigRational, Expr> split_coefficient(const Expr& term);
    static Expr sum(std::vector<Expr> terms);
    static Expr product(std::vector<Expr> factors);
    static Expr pow(Expr base, Expr exponent);
    static Expr sqrt(Expr x);
    // c * x; x is not a rational other than 1 and, as a product, has no coefficient.
    static Expr scale(const BigRational& c, Expr x);
    static Expr apply(FunctionKind kind, Expr argument);

    static Expr add(Expr a, Expr b);
    static Expr sub(Expr a, Expr b);
    static Expr mul(Expr a, Expr b);
    static Expr div(Expr a, Expr b);  // a * b**(-1); a zero b gives zoo (or nan)
    static Expr neg(Expr a);

    // Whether x reads as negative (negative coefficient, or a sum whose first
    // non-constant term has one); strip_minus gives -x for such an x, or nothing.
    static bool looks_negative(const Expr& x);
    static std::optional<Expr> strip_minus(const Expr& x);

    // ---- text and numbers ----------------------------------------------------
    // An expression of more than kMaxPrintedNodes nodes prints as
    // "<expression of N nodes>" (as an integer too long to print does).
    static std::string to_string(const Expr& e);
    // The value as a double with each symbol asked of `lookup`.
    static std::expected<double, EvalfFailure> evalf(const Expr& e, const SymbolLookup& lookup);
    static std::expected<double, EvalfFailure> evalf(const Expr& e);  // no symbol has a value

    // ---- structural operations (expr_rewrite.cpp) ---------------------------
    // subs replaces every named symbol by the first replacement for its name,
    // all at once (a replacement is not searched again).
    static Expr subs(const Expr& e, const std::vector<Substitution>& substitutions);
    // Fails with the work limit or "expansion too large: N terms" (expr_expand.h).
    static Result<Expr> expand(const Expr& e);
    // Whether `target` occurs in e as a whole stored subexpression.
    static bool has_symbol(const Expr& e, const Expr& target);

    // ---- calculus and real evaluation, defined beside the sym module --------
    static Expr diff(const Expr& e, const std::string& name);
    static Result<Expr> integrate(const Expr& e, const std::string& name);
    static std::expected<double, RealValueFailure> real_value(const Expr& e, const SymbolLookup& lookup);

    struct Node;

private:
    explicit Expr(Node* n) noexcept : node_(n) {}
    static Expr make(Node* n) noexcept { return Expr(n); }
    friend struct ExprBuild;
    Node* node_;
};

struct Expr::Substitution {
    std::string name;
    Expr replacement;
};

using Substitution = Expr::Substitution;

// The degree of a term that orders a printed sum (x**2 -> 2, x/y -> 0, 5 -> 0).
BigRational term_degree(const Expr& term);

// The exact value of sin(pi*c): 0, 1/2, sqrt(2)/2, sqrt(3)/2 or 1 with a
// sign, when pi*c reduces to one of those angles; nothing otherwise.
std::optional<Expr> sin_pi_multiple(const BigRational& c);

}  // namespace qo
