// The node behind an Expr and the raw builders that skip canonicalisation.
// Only the canonical constructors of sym/ use the builders, and only where
// their input is canonical already.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "qo/sym/expr.h"

namespace qo {

struct Expr::Node {
    uint32_t refs = 1;  // non-atomic: nodes never leave their thread
    Variant variant = Variant::Rational;
    uint64_t tree_size = 1;  // nodes of the tree written out, shared ones counted each time (saturating)
    FunctionKind kind = FunctionKind::Sin;
    BigRational q;           // Rational
    std::string name;        // Symbol
    std::vector<Expr> items; // Add terms, Mul factors, Pow {base, exponent}, Function {argument}
};

struct ExprBuild {
    static Expr node(Expr::Node* n) { return Expr::make(n); }
    static const Expr::Node* of(const Expr& e) { return e.node_; }
    // Leaves e without a node and hands its reference to the caller.
    static Expr::Node* detach(Expr& e) {
        Expr::Node* n = e.node_;
        e.node_ = nullptr;
        return n;
    }
    static Expr raw_add(std::vector<Expr> terms);
    static Expr raw_mul(std::vector<Expr> factors);
    static Expr raw_pow(Expr base, Expr exponent);
    static Expr raw_function(FunctionKind kind, Expr argument);
};

// A stable sort by `less` that allocates nothing for the short vectors of
// sums and products (std::stable_sort takes a buffer from the heap).
template <class T, class Less>
void stable_sort_small(std::vector<T>& v, Less less) {
    if (v.size() > 32) {
        std::stable_sort(v.begin(), v.end(), less);
        return;
    }
    for (size_t i = 1; i < v.size(); ++i) {
        if (!less(v[i], v[i - 1])) continue;
        T item = std::move(v[i]);
        size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
        v[j] = std::move(item);
    }
}

}  // namespace qo
