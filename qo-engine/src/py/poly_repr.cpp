// The repr of a polynomial: "Poly(<expression>, <generator>, domain='QQ')".
//
// The expression text comes from the symbolic algebra (Poly::as_expr, then
// Expr::to_string). Where the algebra cannot build the expression, the same
// printed notation is written here from the coefficients: terms by falling
// power, "3*x**2/2", "-x", "1/2", joined by " + " and " - ".
#include <algorithm>
#include <cctype>

#include "qo/py/repr.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {

namespace {

std::string power_text(const std::string& gen, size_t k) {
    if (k == 1) return gen;
    return gen + "**" + std::to_string(k);
}

std::string rational_term(const BigRational& c, const std::string& gen, size_t k) {
    if (k == 0) return c.to_string();
    mpz_class magnitude = abs(c.num());
    std::string term = c.is_negative() ? "-" : "";
    if (magnitude != 1) term += magnitude.get_str(10) + "*";
    term += power_text(gen, k);
    if (!c.is_integer()) term += "/" + c.den().get_str(10);
    return term;
}

bool is_atom_text(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// A term whose coefficient is an expression; nullopt for a zero coefficient.
std::optional<std::string> expr_term(const Expr& c, const std::string& gen, size_t k) {
    if (c.is_rational()) {
        if (c.is_zero()) return std::nullopt;
        return rational_term(c.as_rational(), gen, k);
    }
    std::string text = Expr::to_string(c);
    if (k == 0) return text;
    if (!is_atom_text(text)) text = "(" + text + ")";
    return text + "*" + power_text(gen, k);
}

std::vector<std::string> terms_by_falling_power(const Poly& p) {
    std::vector<std::string> terms;
    if (p.expr_coeffs) {
        const auto& cs = *p.expr_coeffs;
        for (size_t k = cs.size(); k-- > 0;)
            if (auto t = expr_term(cs[k], p.gen, k)) terms.push_back(std::move(*t));
        return terms;
    }
    for (size_t k = p.coeffs.size(); k-- > 0;)
        if (!p.coeffs[k].is_zero()) terms.push_back(rational_term(p.coeffs[k], p.gen, k));
    return terms;
}

std::string expression_text(const Poly& p) {
    std::vector<std::string> terms = terms_by_falling_power(p);
    if (terms.empty()) return "0";
    std::string text = terms.front();
    for (size_t i = 1; i < terms.size(); ++i) {
        const std::string& t = terms[i];
        text += t.starts_with("-") ? " - " + t.substr(1) : " + " + t;
    }
    return text;
}

}  // namespace

std::string poly_repr(const Poly& p) {
    auto e = Poly::as_expr(p);
    std::string body = e ? Expr::to_string(*e) : expression_text(p);
    return "Poly(" + body + ", " + p.gen + ", domain='QQ')";
}

}  // namespace qo
