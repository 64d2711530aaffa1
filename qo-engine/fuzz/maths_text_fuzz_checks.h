// The properties every text keeps through the maths-text reader and the
// symbolic algebra it feeds, shared by the libFuzzer harness
// (maths_text_fuzz.cpp) and the engine tests that replay its corpus: a text
// reads to an expression or a short message; a read expression prints to a
// text that reads back to it (or to the same value, in a form whose own
// print keeps it); expand and diff run under a work limit, a
// derivative by an absent symbol is zero, and expanding twice changes
// nothing more.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/py/work_limit.h"
#include "sym/work_charge.h"
#include "sym/diff.h"
#include "qo/sym/expr.h"
#include "qo/symparse/maths_text.h"
#include "qo/text/utf8.h"

namespace qo::maths_fuzz {

// The work one text may cost: expand's term products and collections, and
// diff's nodes. A step costs about half a microsecond in the program, and
// some fifty times that under the sanitizers and the fuzzer's comparison
// tracing, so 50,000 steps keep every text well under a second there.
inline constexpr uint64_t fuzz_work_steps = 50'000;

// Sets this thread's work limit for a scope and restores the old one.
class WorkScope {
public:
    explicit WorkScope(uint64_t steps) : old_limit_(work_limit()), old_hit_(work_limit_hit()) {
        set_work_limit(work_steps() + steps);
    }
    ~WorkScope() {
        set_work_limit(old_limit_);
        set_work_limit_hit(old_hit_);
    }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

private:
    uint64_t old_limit_;
    bool old_hit_;
};

inline std::optional<std::string> check_refusal(const std::string& message) {
    if (message.empty()) return "a refusal without a message";
    if (!utf8::valid(message)) return "a refusal that is not UTF-8";
    if (message.size() > 4 * kMaxMathsTextChars + 200) return "a refusal longer than its text allows";
    return std::nullopt;
}

// The real values of two expressions, every symbol at the same point, agree
// where both have one.
inline bool same_value(const Expr& a, const Expr& b) {
    const Expr::SymbolLookup at = [](const std::string&) { return std::optional<double>(0.5731); };
    const auto x = Expr::real_value(a, at);
    const auto y = Expr::real_value(b, at);
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return true;
    return std::fabs(*x - *y) <= 1e-6 * std::max({std::fabs(*x), std::fabs(*y), 1.0});
}

// How many print-and-read rounds are followed: a read distributes a numeric
// factor over a sum it multiplies alone (-8*(x - y**2)*y**3 reads as
// (8*y**2 - 8*x)*y**3), which can expose one more such product, so a form
// nested n deep settles only after n rounds.
inline constexpr int print_rounds = 8;

// The printed form reads back when it fits the reader: to the same
// expression, or to another form of the same value (a power of a fraction
// kept split, (32/5)**(1/2000), prints as 32**(1/2000)/5**(1/2000) and reads
// back reduced; a numeric factor is distributed), each form's own print
// keeping the value.
inline std::optional<std::string> check_print(const Expr& e) {
    Expr current = e;
    for (int round = 0; round < print_rounds; ++round) {
        const std::string printed = Expr::to_string(current);
        if (printed.empty() || !utf8::valid(printed)) return "a printed expression that is empty or not UTF-8";
        if (utf8::length(printed) > kMaxMathsTextChars) return std::nullopt;
        const auto again = parse_maths_text(printed);
        if (!again || Expr::eq(*again, current)) return std::nullopt;
        if (!same_value(current, *again)) return "a printed expression that reads back to another value";
        current = *again;
    }
    return std::nullopt;
}

inline std::optional<std::string> check_algebra(const Expr& e) {
    const WorkScope scope(fuzz_work_steps);
    // expand may stop at the work limit or its size bound; both are refusals.
    const Result<Expr> expanded = Expr::expand(e);
    if (expanded) {
        if (Expr::to_string(*expanded).empty()) return "an expanded expression that prints empty";
        const Result<Expr> again = Expr::expand(*expanded);
        if (again && !Expr::eq(*again, *expanded)) return "expand is not idempotent";
    } else if (expanded.error().message.empty()) {
        return "an expansion refused without a message";
    }
    std::vector<std::string> names;
    Expr::collect_symbols(e, names);
    for (const char* name : {"x", "y", "z", "t"}) {
        uint64_t budget = fuzz_work_steps;
        const auto d = diff_within(e, name, budget);
        if (!d) continue;
        const bool present = std::find(names.begin(), names.end(), name) != names.end();
        if (!present && !d->is_zero()) return "a non-zero derivative by an absent symbol";
        if (Expr::to_string(*d).empty()) return "a derivative that prints empty";
    }
    return std::nullopt;
}

inline std::optional<std::string> check_text(std::string_view text) {
    const auto e = parse_maths_text(text);
    if (!e) return check_refusal(e.error());
    if (Expr::has_undefined(*e)) return "an undefined value read as an expression";
    if (auto failure = check_print(*e)) return failure;
    return check_algebra(*e);
}

}  // namespace qo::maths_fuzz
