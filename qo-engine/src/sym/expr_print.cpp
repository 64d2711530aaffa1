// The printed form of an expression: "**" for powers, "*" for products,
// sqrt(...) for square roots, a product split into numerator and
// denominator, and the terms of a sum by falling degree.
#include <algorithm>

#include "sym/expr.h"

namespace qo {

namespace {

using V = Expr::Variant;

void print(const Expr& e, std::string& out);

std::string text_of(const Expr& e) {
    std::string s;
    print(e, s);
    return s;
}

bool is_half(const BigRational& q, int64_t sign) { return q == BigRational::from_ints(sign, 2); }

// The base of a power, in parentheses when it would not read as one unit.
std::string base_text(const Expr& b) {
    bool wrap = b.is_add() || b.is_mul() || b.is_pow();
    if (b.is_rational()) wrap = b.as_rational().is_negative() || !b.as_rational().is_integer();
    return wrap ? "(" + text_of(b) + ")" : text_of(b);
}

void print_pow(const Expr& e, std::string& out) {
    const Expr& b = e.base();
    const Expr& x = e.exponent();
    if (x.is_rational()) {
        const BigRational& q = x.as_rational();
        if (is_half(q, 1)) {
            out += "sqrt(" + text_of(b) + ")";
        } else if (x.is_minus_one()) {
            out += "1/" + base_text(b);
        } else if (is_half(q, -1)) {
            out += "1/sqrt(" + text_of(b) + ")";
        } else if (q.is_integer() && !q.is_negative()) {
            out += base_text(b) + "**" + text_of(x);
        } else {
            out += base_text(b) + "**(" + text_of(x) + ")";
        }
        return;
    }
    const bool atom = x.is(V::Pi) || x.is(V::E) || x.is_symbol();
    out += base_text(b) + (atom ? "**" + text_of(x) : "**(" + text_of(x) + ")");
}

std::string factor_text(const Expr& f) { return f.is_add() ? "(" + text_of(f) + ")" : text_of(f); }

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) s += "*";
        s += parts[i];
    }
    return s;
}

void print_mul(const Expr& e, std::string& out) {
    auto [c, rest] = Expr::split_coefficient(e);
    std::vector<Expr> numerator;
    std::vector<Expr> denominator;
    auto place = [&](const Expr& f) {
        if (f.is_pow() && f.exponent().is_rational() && f.exponent().as_rational().is_negative()) {
            denominator.push_back(Expr::pow(f.base(), Expr::rational(f.exponent().as_rational().neg())));
        } else {
            numerator.push_back(f);
        }
    };
    if (rest.is_mul()) {
        for (const Expr& f : rest.factors()) place(f);
    } else {
        place(rest);
    }

    std::vector<std::string> num_texts;
    const mpz_class num_abs = abs(c.num());
    if (num_abs != 1 || numerator.empty()) num_texts.push_back(num_abs.get_str());
    for (const Expr& f : numerator) num_texts.push_back(factor_text(f));
    std::vector<std::string> den_texts;
    if (c.den() != 1) den_texts.push_back(c.den().get_str());
    for (const Expr& f : denominator) den_texts.push_back(factor_text(f));

    if (c.is_negative()) out += "-";
    out += joined(num_texts);
    if (den_texts.size() == 1) {
        out += "/" + den_texts.front();
    } else if (den_texts.size() > 1) {
        out += "/(" + joined(den_texts) + ")";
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
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const Ordering c = compare(a.degree, b.degree);
        if (c != Ordering::Equal) return c == Ordering::Greater;
        return !a.term->is_rational() && b.term->is_rational();
    });
    for (size_t i = 0; i < items.size(); ++i) {
        std::string t = text_of(*items[i].term);
        if (i == 0) {
            out += t;
        } else if (t.starts_with("-")) {
            out += " - ";
            out.append(t, 1);
        } else {
            out += " + " + t;
        }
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
    std::string out;
    print(e, out);
    return out;
}

}  // namespace qo
