// Stand-in answers of the figure tests' capabilities for the live kinds:
// choices, logic formulas, assignment lists, genotypes, edge lists, vectors
// and points, complex roots (fixed, or moving with an input), choices of
// twelve and thirteen, matrices and lists, ciphers, plain values and a
// yes/no verdict.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "qo/core/coerced_input.h"
#include "qo/core/number_format.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack.h"
#include "qo/pack/procedure_runner.h"

namespace qo::test {

inline json::Value number(double x) { return json::Value::number_text(float_repr(x)); }
// The text must be well-formed JSON, since the parse result is dereferenced straight away; callers
// pass literals or text put together from numbers.
inline json::Value parsed(std::string_view text) { return *json::parse_json(text); }

// A missing argument and one of another type both give an empty text, so callers treat empty as
// not given.
inline std::string text_arg(const NativeArguments& args, std::string_view name) {
    auto it = args.find(name);
    if (it == args.end()) return {};
    if (const auto* t = it->second.get_if<CoercedInput::Text>()) return t->value;
    return {};
}

// Booleans count as 1 or 0, which lets fg_choice add its flag to a number. A missing or textual
// argument gives 0, so a capability called without k takes the branch for k = 0.
inline double number_arg(const NativeArguments& args, std::string_view name) {
    auto it = args.find(name);
    if (it == args.end()) return 0;
    if (const auto* n = it->second.get_if<CoercedInput::Number>()) return n->value;
    if (const auto* i = it->second.get_if<CoercedInput::Integer>()) return static_cast<double>(i->value);
    if (const auto* b = it->second.get_if<CoercedInput::Boolean>()) return b->value ? 1 : 0;
    return 0;
}

// Case matters here: "TRUE" is not a truth word, whereas assignment_number lowers the case before
// it compares.
inline bool truth_word(std::string_view w) { return w == "1" || w == "true" || w == "True" || w == "t" || w == "T"; }

// A conjunction "p and q and ...": every operand a true constant. An empty
// text is refused; a name is false.
inline std::optional<bool> conjunction(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Starts true and is lowered by the first operand that is not a truth word. In "(1 and p)" the
    // 1 keeps it true, "and" is skipped and p makes it false. A text of spaces and brackets alone
    // has no operand and stays true.
    bool all = true;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '(' || text[i] == ')')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '(' && text[j] != ')') ++j;
        // The word is empty when the text ends in spaces or brackets; without the test for that
        // below, such an ending would count as a false operand.
        const std::string_view word = text.substr(i, j - i);
        if (!word.empty() && word != "and") all = all && truth_word(word);
        i = j;
    }
    return all;
}

// The row number an assignment list spells ("x = 1, y = false" gives 2).
inline std::optional<double> assignment_number(std::string_view text) {
    // Reads the values as binary digits, first one highest: "a=1, b=0, c=1" goes 1, 2, 5. The
    // names are not looked at, and an empty text gives 0.
    double n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t eq = text.find('=', i);
        // Anything left after a comma must hold another "=", so "a=1, b" is refused as a whole.
        if (eq == std::string_view::npos) return std::nullopt;
        // The search starts at the "=", so a comma found lies after it and the length below cannot
        // go negative.
        std::size_t end = text.find(',', eq);
        if (end == std::string_view::npos) end = text.size();
        std::string_view value = text.substr(eq + 1, end - eq - 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        std::string lower(value);
        // std::tolower needs a value in the unsigned char range; a plain negative char would be
        // undefined behaviour.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        n = n * 2 + (lower == "1" || lower == "true" || lower == "t" ? 1 : 0);
        i = end + 1;
    }
    return n;
}

inline std::optional<NativeOutcome> shaped_outcome(std::string_view key, const NativeArguments& args) {
    using Pairs = std::vector<NativeOutput>;
    auto solved = [](Pairs pairs) { return NativeOutcome{NativeOutcome::Solved{std::move(pairs), 0.0}}; };
    const double k = number_arg(args, "k");
    if (key == "fg_choice") {
        const std::string mode = text_arg(args, "mode");
        // The -1 marks a mode that is not known, an empty one included, and keeps it apart from
        // "none", whose factor 0 is a proper answer. With x = 2, mode "fast" and the flag set, y
        // is 2 * 3 + 1 = 7.
        const double factor = mode == "slow" ? 1 : mode == "fast" ? 3 : mode == "none" ? 0 : -1;
        if (factor < 0) return NativeOutcome{NativeOutcome::Refused{"mode must be slow, fast or none"}};
        return solved({{"y", number(number_arg(args, "x") * factor + number_arg(args, "flag"))}});
    }
    if (key == "fg_logic") {
        auto f = conjunction(text_arg(args, "f"));
        if (!f) return NativeOutcome{NativeOutcome::Refused{"f must be a formula"}};
        const std::string g = text_arg(args, "g");
        // An empty g adds no condition; otherwise both texts must hold. The model returned below
        // is the same whatever the formulas say.
        const bool holds = *f && (g.empty() || conjunction(g).value_or(false));
        return solved({{"holds", json::Value::boolean(holds)}, {"model", parsed(R"({"a": true, "b": false})")}});
    }
    if (key == "fg_assign") {
        auto n = assignment_number(text_arg(args, "s"));
        if (!n) return NativeOutcome{NativeOutcome::Refused{"s must list assignments"}};
        return solved({{"y", number(*n)}});
    }
    if (key == "fg_cross") {
        double upper = 0;
        // Counts capital letters over both texts: "Aa" with "AA" gives 3. The joined string is a
        // temporary that the range-for keeps alive until the loop ends.
        for (char c : text_arg(args, "p1") + text_arg(args, "p2")) upper += c >= 'A' && c <= 'Z' ? 1 : 0;
        return solved({{"y", number(upper)}});
    }
    if (key == "fg_graph")
        return solved({{"nearest", json::Value::string("C")}, {"distance", parsed("[0, 2, 3.5]")}});
    // k = 1 gives a short vector, k = 2 gives five labels in two groups, and other values of k
    // give two vectors of equal length.
    if (key == "fg_shapes") {
        if (k == 1) return solved({{"y", number(1)}, {"v", parsed("[3, 1]")}});
        if (k == 2) return solved({{"y", number(1)}, {"cluster", parsed(R"(["a", "b", "a", "c", "b"])")}});
        return solved({{"y", number(1)}, {"v", parsed("[3, 1]")}, {"z", parsed("[0, 0]")}});
    }
    if (key == "fg_roots") {
        const double c = number_arg(args, "c");
        // The absolute value keeps the root real for a negative c: both 4 and -4 give imaginary
        // parts 2 and -2. The radius stays at 0.5 whatever c is.
        const double im = std::sqrt(std::fabs(c));
        return solved({{"r1", parsed(R"({"re": -1, "im": )" + float_repr(im) + "}")},
                       {"r2", parsed(R"({"re": -1, "im": )" + float_repr(-im) + "}")},
                       {"radius", number(0.5)}});
    }
    if (key == "fg_orbit") {
        // z^2 + 2z + c: a complex pair whose modulus sqrt(c) moves with c.
        const double c = number_arg(args, "c");
        // At c = 1 the two roots meet and below it they are real, so a complex pair needs c above
        // 1. For c = 5 the roots are -1 ± 2i, with modulus sqrt(5).
        if (c <= 1) return NativeOutcome{NativeOutcome::Refused{"c must exceed 1"}};
        const double im = std::sqrt(c - 1);
        return solved({{"r1", parsed(R"({"re": -1, "im": )" + float_repr(im) + "}")},
                       {"r2", parsed(R"({"re": -1, "im": )" + float_repr(-im) + "}")},
                       {"modulus", number(std::sqrt(c))}});
    }
    if (key == "fg_many") {
        const std::string wide = text_arg(args, "wide");
        const std::string pick = text_arg(args, "pick");
        if (wide.size() != 1 || pick.size() != 1) return NativeOutcome{NativeOutcome::Refused{"one letter each"}};
        // Each letter keeps its own place in y: wide "b" and pick "d" give 100 + 3 = 103, so a
        // test can tell from y which pair was chosen.
        return solved({{"y", number(100.0 * (wide[0] - 'a') + (pick[0] - 'a'))}});
    }
    if (key == "fg_tables") {
        // The matrix is symmetric with a zero diagonal.
        if (k == 1) return solved({{"m", parsed("[[0, 2, 3, 4], [2, 0, 5, 6], [3, 5, 0, 7], [4, 6, 7, 0]]")}});
        // One entry is text among numbers, so a reader of counts meets a value it cannot take as a
        // number.
        if (k == 2) return solved({{"counts", parsed(R"({"A": 3, "C": 5, "G": "x"})")}});
        if (k == 3) return solved({{"t", parsed("[0, 1, 2, 3]")}, {"x", parsed("[0.5, 0.7, 0.9, 1.1]")}});
        if (k == 40) return solved({{"m", parsed("[[7]]")}, {"edge_weights", parsed("[[1, 2], [3, 4]]")}});
        if (k == 20) {
            // Builds the list 1 to 41 as JSON text; the closing bracket is added where it is
            // parsed.
            std::string list = "[1";
            for (int i = 2; i <= 41; ++i) list += ", " + std::to_string(i);
            return solved({{"t", parsed(list + "]")}});
        }
        // Reached for any k not matched above, a missing one included: the edges come as pairs of
        // names.
        return solved({{"edges", parsed(R"([["A", "B"], ["B", "C"]])")}});
    }
    if (key == "fg_cipher") {
        std::string out = text_arg(args, "msg");
        double score = 0;
        for (char& c : out)
            if (c >= 'a' && c <= 'z') {
                // Shifts each small letter by one, with z wrapping to a; other characters stay and
                // score nothing. The score looks at the letter after the shift, so an "a" in the
                // message earns 3 and other small letters 1. "abz" becomes "bca" and scores 5, and
                // a key2 of two characters brings it to 9.
                c = static_cast<char>('a' + (c - 'a' + 1) % 26);
                score += c == 'b' ? 3 : 1;
            }
        score += 2 * static_cast<double>(text_arg(args, "key2").size());
        return solved({{"out", json::Value::string(out)}, {"score", number(score)}});
    }
    if (key == "fg_values") {
        // Each value is finite, but their difference, 2e308, is beyond the largest double, so code
        // that takes the span b - a meets infinity.
        if (k >= 100) return solved({{"a", number(-1e308)}, {"b", number(1e308)}});
        return solved({{"a", number(2)}, {"b", number(3)}, {"c", number(7)}});
    }
    if (key == "fg_decide") {
        const double s = number_arg(args, "x") + number_arg(args, "y");
        // The comparison is strict: a sum of exactly 3 is still "no".
        return solved({{"verdict", json::Value::string(s > 3 ? "yes" : "no")}, {"s", number(s)}});
    }
    // Empty means the key is not one of these, which differs from a refusal; the runner in
    // figure_fixture.h then tries fg_flat and otherwise answers with no result.
    return std::nullopt;
}

}  // namespace qo::test
