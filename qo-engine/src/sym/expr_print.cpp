// The printed form of an expression: "**" for powers, "*" for products,
// sqrt(...) for square roots, a product split into numerator and
// denominator, and the terms of a sum by falling degree.
#include <algorithm>

#include "qo/sym/expr.h"
#include "sym/expr_node.h"

namespace qo {

namespace {

using V = Expr::Variant;

// Declared ahead because the printers for powers, products and sums call back into it for their
// parts.
void print(const Expr& e, std::string& out);

bool is_half(const BigRational& q, int64_t sign) { return q == BigRational::from_ints(sign, 2); }

void print_wrapped(const Expr& e, std::string& out) {
    out += '(';
    print(e, out);
    out += ')';
}

// The base of a power, in parentheses when it would not read as one unit.
void print_base(const Expr& b, std::string& out) {
    // A power as base needs parentheses because "**" groups to the right: (x**2)**y is not
    // x**2**y. Among rationals only non-negative integers go bare, so -2 and 1/2 are wrapped.
    bool wrap = b.is_add() || b.is_mul() || b.is_pow();
    if (b.is_rational()) wrap = b.as_rational().is_negative() || !b.as_rational().is_integer();
    if (wrap) {
        print_wrapped(b, out);
    } else {
        print(b, out);
    }
}

void print_sqrt(const Expr& b, std::string& out) {
    out += "sqrt(";
    print(b, out);
    out += ')';
}

// Prints a power that stands alone; print_mul moves factors with negative rational exponents below
// the line before they get here. So x**(-1) reads 1/x and the exponent -1/2 reads 1/sqrt(x), but a
// lone exponent of -2 is written out as x**(-2).
void print_pow(const Expr& e, std::string& out) {
    const Expr& b = e.base();
    const Expr& x = e.exponent();
    if (x.is_rational()) {
        const BigRational& q = x.as_rational();
        if (is_half(q, 1)) {
            print_sqrt(b, out);
        } else if (x.is_minus_one()) {
            out += "1/";
            print_base(b, out);
        } else if (is_half(q, -1)) {
            out += "1/";
            print_sqrt(b, out);
        } else {
            print_base(b, out);
            out += "**";
            // A fraction or a negative exponent is wrapped, since x**2/3 would read as a division
            // of x**2 by 3.
            if (q.is_integer() && !q.is_negative()) {
                print(x, out);
            } else {
                print_wrapped(x, out);
            }
        }
        return;
    }
    print_base(b, out);
    out += "**";
    if (x.is(V::Pi) || x.is(V::E) || x.is_symbol()) {
        print(x, out);
    } else {
        print_wrapped(x, out);
    }
}

void print_factor(const Expr& f, std::string& out) {
    if (f.is_add()) {
        print_wrapped(f, out);
    } else {
        print(f, out);
    }
}

// One list of texts joined by "*", written as it grows.
struct FactorList {
    std::string text;
    // Kept beside the text because print_mul needs the number of factors to decide on parentheses
    // around the denominator.
    size_t count = 0;
    void add_text(const std::string& t) {
        if (count++ != 0) text += '*';
        text += t;
    }
    void add(const Expr& f) {
        if (count++ != 0) text += '*';
        print_factor(f, text);
    }
};

// Sorts the factors into numerator and denominator by the sign of their exponents, and splits the
// coefficient between the two. With coefficient -3/2 and the factors x and y**(-2), the lists are
// 3*x and 2*y**2, which gives -3*x/(2*y**2).
void print_mul(const Expr& e, std::string& out) {
    // The coefficient and the rest's factors, read in place.
    static const thread_local BigRational one = BigRational::from_int(1);
    const std::vector<Expr>& all = e.factors();
    const bool has_coefficient = all.front().is_rational();
    const BigRational& c = has_coefficient ? all.front().as_rational() : one;
    const size_t first = has_coefficient ? 1 : 0;

    // Numerator factors are printed as they stand, so pointers into e are enough. Denominator
    // entries are new expressions with the exponent negated and have to be owned.
    std::vector<const Expr*> numerator;
    std::vector<Expr> denominator;
    for (size_t i = first; i < all.size(); ++i) {
        const Expr& f = all[i];
        if (f.is_pow() && f.exponent().is_rational() && f.exponent().as_rational().is_negative()) {
            if (f.exponent().is_minus_one()) {
                denominator.push_back(f.base());
            } else if (f.base().is_rational() && !f.exponent().is_integer()) {
                // A rational base here has had its perfect powers taken out
                // already: the canonical power would come back unchanged,
                // after a trial division that printing should not pay for.
                denominator.push_back(
                    ExprBuild::raw_pow(f.base(), Expr::rational(f.exponent().as_rational().neg())));
            } else {
                denominator.push_back(Expr::pow(f.base(), Expr::rational(f.exponent().as_rational().neg())));
            }
        } else {
            numerator.push_back(&f);
        }
    }

    FactorList num;
    // A numerator of 1 or -1 is left out unless nothing else stands above the line: 1/(2*x) needs
    // its 1, while x/2 does not. The absolute value is used because the sign is written once, in
    // front.
    if (mpz_cmpabs_ui(c.num().get_mpz_t(), 1) != 0 || numerator.empty()) num.add_text(mpz_class(abs(c.num())).get_str());
    for (const Expr* f : numerator) num.add(*f);
    FactorList den;
    if (c.den() != 1) den.add_text(c.den().get_str());
    for (const Expr& f : denominator) den.add(f);

    if (c.is_negative()) out += '-';
    out += num.text;
    // One factor needs no parentheses here, as print_factor has already wrapped a sum. With two or
    // more they are required: x/2*y would put y back in the numerator.
    if (den.count == 1) {
        out += '/';
        out += den.text;
    } else if (den.count > 1) {
        out += "/(";
        out += den.text;
        out += ')';
    }
}

void print_add(const Expr& e, std::string& out) {
    struct Item {
        const Expr* term;
        BigRational degree;
    };
    std::vector<Item> items;
    items.reserve(e.terms().size());
    for (const Expr& t : e.terms()) items.push_back({&t, term_degree(t)});
    // Higher degrees come first, and at equal degree a rational goes last, so pi + 3 keeps its 3
    // at the end. The stable sort leaves other ties in canonical order, which keeps the output
    // reproducible.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const Ordering c = compare(a.degree, b.degree);
        if (c != Ordering::Equal) return c == Ordering::Greater;
        return !a.term->is_rational() && b.term->is_rational();
    });
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == 0) {
            print(*items[i].term, out);
            continue;
        }
        // Written as " + text", then " + -" becomes " - ".
        const size_t at = out.size();
        out += " + ";
        print(*items[i].term, out);
        // at + 3 is the first character of the term just printed. When it is a minus sign, the
        // four characters " + -" are replaced, so x + -3 reads x - 3.
        if (out[at + 3] == '-') out.replace(at, 4, " - ");
    }
}

void print(const Expr& e, std::string& out) {
    switch (e.variant()) {
        case V::Rational: out += e.as_rational().to_string(); return;
        case V::Pi: out += "pi"; return;
        case V::E: out += "E"; return;
        case V::Symbol: out += e.symbol_name(); return;
        case V::Add: print_add(e, out); return;
        case V::Mul: print_mul(e, out); return;
        case V::Pow: print_pow(e, out); return;
        case V::Function:
            out += function_name(e.function_kind());
            out += "(";
            print(e.argument(), out);
            out += ")";
            return;
        case V::ComplexInfinity: out += "zoo"; return;
        case V::NaN: out += "nan"; return;
    }
}

}  // namespace

// A degree for ordering printed terms, not a true polynomial degree: symbols and their rational
// powers count, products add up, and all else is 0. So 3*x**2*y has degree 3, and x*sin(y) has
// degree 1.
BigRational term_degree(const Expr& t) {
    if (t.is_symbol()) return BigRational::from_int(1);
    if (t.is_pow() && t.base().is_symbol() && t.exponent().is_rational()) return t.exponent().as_rational();
    if (t.is_mul()) {
        BigRational d;
        for (const Expr& f : t.factors())
            if (!f.is_rational()) d = BigRational::add(d, term_degree(f));
        return d;
    }
    return BigRational();
}

std::string Expr::to_string(const Expr& e) {
    // Tested before any text is built, because an expression with many shared nodes can be small
    // in memory and still enormous when written out.
    if (e.tree_size() > kMaxPrintedNodes) return "<expression of " + std::to_string(e.tree_size()) + " nodes>";
    std::string out;
    print(e, out);
    return out;
}

}  // namespace qo
