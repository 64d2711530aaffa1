// Expression nodes: reference counting, atoms, accessors, the total order
// and structural equality.
#include "qo/sym/expr.h"

#include <algorithm>
#include <limits>

#include "sym/expr_node.h"

namespace qo {

// ---------------------------------------------------------------------------
// Reference counting

namespace {

// Null is accepted because a moved-from Expr holds no node and may still be copied over or
// destroyed.
void retain(Expr::Node* n) noexcept {
    if (n != nullptr) ++n->refs;
}

// Releasing a deep tree recursively could overflow the stack, so children
// whose count falls to zero are collected on an explicit list.
void release(Expr::Node* n) noexcept {
    // Only the caller that drops the last reference goes on to free the node; null comes from
    // destroying or overwriting a moved-from Expr.
    if (n == nullptr || --n->refs != 0) return;
    std::vector<Expr::Node*> dead{n};
    while (!dead.empty()) {
        Expr::Node* d = dead.back();
        dead.pop_back();
        // The children are moved out before the node is deleted, so they outlive it in a local
        // vector. Those held only here go onto the dead list; the others just lose one count when
        // the vector is destroyed at the end of the pass.
        std::vector<Expr> items = std::move(d->items);
        delete d;
        for (Expr& child : items) {
            const Expr::Node* c = ExprBuild::of(child);
            // Take a last reference over, so that destroying `items` does not
            // recurse into it.
            if (c != nullptr && c->refs == 1) dead.push_back(ExprBuild::detach(child));
        }
    }
}

// Only the variant is set here. Callers fill in the rational, name or items that belong to it
// before handing the node out, because every handle shares the same node afterwards.
Expr::Node* new_node(Expr::Variant v) {
    auto* n = new Expr::Node;
    n->variant = v;
    return n;
}

Expr make_constant(Expr::Variant v) { return ExprBuild::node(new_node(v)); }

// Always allocates, even for 0, 1 and -1. The Atoms initializers depend on that: Expr::integer
// would call atoms() again while it is still being constructed.
Expr make_integer(int64_t value) {
    Expr::Node* n = new_node(Expr::Variant::Rational);
    n->q = BigRational::from_int(value);
    return ExprBuild::node(n);
}

struct Atoms {
    Expr zero = make_integer(0);
    Expr one = make_integer(1);
    Expr minus_one = make_integer(-1);
    Expr pi = make_constant(Expr::Variant::Pi);
    Expr e = make_constant(Expr::Variant::E);
    Expr zoo = make_constant(Expr::Variant::ComplexInfinity);
    Expr nan = make_constant(Expr::Variant::NaN);
};

// Each thread builds its own set on first use. Two threads therefore hold different nodes for the
// same constant, so equal pointers prove equality but different pointers prove nothing.
Atoms& atoms() {
    thread_local Atoms a;
    return a;
}

}  // namespace

Expr::Expr() : Expr(atoms().zero) {}
Expr::Expr(const Expr& other) noexcept : node_(other.node_) { retain(node_); }
// A moved-from Expr holds no node: it may only be assigned to or destroyed.
Expr::Expr(Expr&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
Expr& Expr::operator=(const Expr& other) noexcept {
    // Equal pointers cover both self-assignment and two handles on one node; the counts are
    // already right, so nothing moves.
    if (node_ != other.node_) {
        retain(other.node_);
        release(node_);
        node_ = other.node_;
    }
    return *this;
}
Expr& Expr::operator=(Expr&& other) noexcept {
    // Without this test a self-move would give up its own reference and leave the handle empty.
    if (this != &other) {
        release(node_);
        node_ = other.node_;
        other.node_ = nullptr;
    }
    return *this;
}
Expr::~Expr() { release(node_); }

// ---------------------------------------------------------------------------
// Atoms and raw builders

Expr Expr::rational(BigRational q) {
    // 0, 1 and -1 come back as the shared atoms, which saves an allocation and lets cmp and eq
    // settle on the pointer test. Any other value, such as 2 or 1/2, gets a fresh node on each
    // call.
    if (q.is_integer()) {
        if (q.is_zero()) return atoms().zero;
        if (q.is_one()) return atoms().one;
        if (q.num() == -1) return atoms().minus_one;
    }
    Node* n = new_node(Variant::Rational);
    n->q = std::move(q);
    return Expr(n);
}

Expr Expr::integer(int64_t n) {
    if (n == 0) return atoms().zero;
    if (n == 1) return atoms().one;
    if (n == -1) return atoms().minus_one;
    return make_integer(n);
}

Expr Expr::pi() { return atoms().pi; }
Expr Expr::e() { return atoms().e; }
Expr Expr::complex_infinity() { return atoms().zoo; }
Expr Expr::nan() { return atoms().nan; }

// Symbols are not interned: two calls with the same name give two nodes, and cmp and eq match them
// by name.
Expr Expr::symbol(std::string name) {
    Node* n = new_node(Variant::Symbol);
    n->name = std::move(name);
    return Expr(n);
}

namespace {

// One node over its items: 1 plus their tree sizes, saturating.
uint64_t tree_size_over(const std::vector<Expr>& items) {
    // A shared subtree counts once for each place it appears, so the total can far exceed the
    // nodes in memory. Using a tree of size s as both base and exponent gives 2s + 1, and
    // repeating that some 64 times passes 64 bits.
    uint64_t n = 1;
    for (const Expr& x : items) {
        const uint64_t s = x.tree_size();
        // The test is made before adding, so the sum cannot wrap. With n = 1 and s already at the
        // maximum, max - s is 0 and the result stays at the maximum.
        n = (n > std::numeric_limits<uint64_t>::max() - s) ? std::numeric_limits<uint64_t>::max() : n + s;
    }
    return n;
}

}  // namespace

// Stores the terms exactly as given, without sorting, flattening or collecting. Since cmp and eq
// go position by position, x + y and y + x built here are different expressions; canonical order
// is up to the caller.
Expr ExprBuild::raw_add(std::vector<Expr> terms) {
    Expr::Node* n = new_node(Expr::Variant::Add);
    n->items = std::move(terms);
    // Computed after the items are in place, from the sizes the children already store, so no
    // subtree is walked again.
    n->tree_size = tree_size_over(n->items);
    return node(n);
}

Expr ExprBuild::raw_mul(std::vector<Expr> factors) {
    Expr::Node* n = new_node(Expr::Variant::Mul);
    n->items = std::move(factors);
    n->tree_size = tree_size_over(n->items);
    return node(n);
}

Expr ExprBuild::raw_pow(Expr base, Expr exponent) {
    Expr::Node* n = new_node(Expr::Variant::Pow);
    n->items.reserve(2);
    // Base first, exponent second: base() and exponent() read these fixed positions.
    n->items.push_back(std::move(base));
    n->items.push_back(std::move(exponent));
    n->tree_size = tree_size_over(n->items);
    return node(n);
}

Expr ExprBuild::raw_function(FunctionKind kind, Expr argument) {
    Expr::Node* n = new_node(Expr::Variant::Function);
    n->kind = kind;
    n->items.push_back(std::move(argument));
    n->tree_size = tree_size_over(n->items);
    return node(n);
}

// ---------------------------------------------------------------------------
// Accessors

Expr::Variant Expr::variant() const { return node_->variant; }
uint64_t Expr::tree_size() const { return node_->tree_size; }
bool Expr::is_function(FunctionKind k) const { return is_function() && node_->kind == k; }
bool Expr::is_zero() const { return is_rational() && node_->q.is_zero(); }
bool Expr::is_integer() const { return is_rational() && node_->q.is_integer(); }
bool Expr::is_one_value() const { return is_rational() && node_->q.is_one(); }
bool Expr::is_minus_one() const { return is_integer() && node_->q.num() == -1; }
// The variant is not checked: on anything but a Rational this returns a field that carries no
// meaning. The same goes for symbol_name and function_kind on other variants.
const BigRational& Expr::as_rational() const { return node_->q; }
const std::string& Expr::symbol_name() const { return node_->name; }
// terms, factors and operands return the same list; the separate names only tell which variant the
// caller expects.
const std::vector<Expr>& Expr::terms() const { return node_->items; }
const std::vector<Expr>& Expr::factors() const { return node_->items; }
const std::vector<Expr>& Expr::operands() const { return node_->items; }
const Expr& Expr::base() const { return node_->items[0]; }
const Expr& Expr::exponent() const { return node_->items[1]; }
FunctionKind Expr::function_kind() const { return node_->kind; }
const Expr& Expr::argument() const { return node_->items[0]; }

// ---------------------------------------------------------------------------
// Order and equality

namespace {

// Callers pass differences of enum values or the result of string::compare, so only the sign
// counts, not the size.
Ordering from_int(int c) { return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal); }

// Lexicographic: the first differing position decides, and a list that is a prefix of the other
// sorts first, so [x] comes before [x, y].
Ordering cmp_vectors(const std::vector<Expr>& a, const std::vector<Expr>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        Ordering c = Expr::cmp(a[i], b[i]);
        if (c != Ordering::Equal) return c;
    }
    return from_int(a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0));
}

}  // namespace

Ordering Expr::cmp(const Expr& a, const Expr& b) {
    // Besides saving time, this skips whole shared subtrees during the recursion.
    if (a.node_ == b.node_) return Ordering::Equal;
    // Different variants are ranked by their position in the enum, so reordering the Variant
    // enumerators changes the order of expressions. FunctionKind has the same effect on functions
    // further down.
    if (a.variant() != b.variant())
        return from_int(static_cast<int>(a.variant()) - static_cast<int>(b.variant()));
    switch (a.variant()) {
        case Variant::Rational: return compare(a.node_->q, b.node_->q);
        case Variant::Symbol: return from_int(a.node_->name.compare(b.node_->name));  // bytes as unsigned
        case Variant::Add:
        case Variant::Mul:
        case Variant::Pow: return cmp_vectors(a.node_->items, b.node_->items);
        case Variant::Function:
            // The kind outranks the argument: sin(y) and cos(x) are ordered without looking at x
            // or y.
            if (a.node_->kind != b.node_->kind)
                return from_int(static_cast<int>(a.node_->kind) - static_cast<int>(b.node_->kind));
            return cmp(a.argument(), b.argument());
        case Variant::Pi:
        case Variant::E:
        case Variant::ComplexInfinity:
        case Variant::NaN: return Ordering::Equal;
    }
    return Ordering::Equal;
}

// Structural, not mathematical: operands must match one by one in the same order. It stops at the
// first mismatch.
bool Expr::eq(const Expr& a, const Expr& b) {
    if (a.node_ == b.node_) return true;
    if (a.variant() != b.variant()) return false;
    switch (a.variant()) {
        case Variant::Rational: return a.node_->q == b.node_->q;
        case Variant::Symbol: return a.node_->name == b.node_->name;
        case Variant::Function:
            // Once the kinds agree, a function is compared like the other compound nodes, through
            // its one-element item list.
            if (a.node_->kind != b.node_->kind) return false;
            [[fallthrough]];
        case Variant::Add:
        case Variant::Mul:
        case Variant::Pow: {
            const auto& x = a.node_->items;
            const auto& y = b.node_->items;
            // Equal lengths also keep the index into y within range in the loop below.
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (!eq(x[i], y[i])) return false;
            return true;
        }
        case Variant::Pi:
        case Variant::E:
        case Variant::ComplexInfinity:
        case Variant::NaN: return true;
    }
    return false;
}

}  // namespace qo
