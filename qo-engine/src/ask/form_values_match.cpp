// form_values_match: how the checks of a documented form decide whether an
// input's recorded value changed between the question and a variant.
#include <cmath>
#include <optional>

#include "qo/ask/documented_form.h"
#include "ask/number_list.h"
#include "ask/tokenizer.h"
#include "ask/value_tolerance.h"
#include "qo/expr/json_number.h"

namespace qo {

namespace {

std::optional<double> si_member(const json::Value& v) {
    const json::Value* si = v.find("si");
    return si != nullptr ? finite_json_number(*si) : std::nullopt;
}

// A recorded text as a number list: as written, or with brackets put round.
std::optional<json::Value> text_as_list(const std::string& text) {
    if (auto list = read_number_list(text)) return list;
    return read_number_list("[" + text + "]");
}

bool same_token_values(const std::string& a, const std::string& b) {
    const std::vector<Token> x = tokenize(a);
    const std::vector<Token> y = tokenize(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].kind == TokenKind::Number && y[i].kind == TokenKind::Number) {
            if (!within_tolerance(x[i].value, y[i].value, read_tolerance)) return false;
        } else if (x[i].text != y[i].text) {
            return false;
        }
    }
    return true;
}

bool values_match(const json::Value& a, const json::Value& b) {
    if (a.is_number() && b.is_number()) {
        const auto x = finite_json_number(a);
        const auto y = finite_json_number(b);
        if (x && y) return within_tolerance(*x, *y, check_tolerance);
        // A number that does not read as a finite double is compared as JSON.
    } else if (a.is_string() && b.is_string()) {
        const auto x = text_as_list(a.as_string());
        const auto y = text_as_list(b.as_string());
        if (x && y) return values_match(*x, *y);
        return same_token_values(a.as_string(), b.as_string());
    } else if (a.is_string() && b.is_array()) {
        const auto x = text_as_list(a.as_string());
        return x && values_match(*x, b);
    } else if (a.is_array() && b.is_string()) {
        return values_match(b, a);
    } else if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!values_match(a.as_array()[i], b.as_array()[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

bool form_values_match(const json::Value& a, const json::Value& b, bool by_si) {
    if (by_si) {
        const auto x = si_member(a);
        const auto y = si_member(b);
        return x && y && within_tolerance(*x, *y, check_tolerance);
    }
    return values_match(a, b);
}

}  // namespace qo
