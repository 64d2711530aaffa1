// Stand-in answers shaped for the live figure kinds.
#include "shaped_answers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qo/core/number_format.h"

namespace qo::tools {
namespace {

// Makes up answers from the arguments alone, choosing the form by the name of the primary output.
// `shaped_answer` hands over to one function per form; those that take text go through `texts_of`,
// the others read numbers or a vector by name. Text that does not parse becomes a refusal naming
// the argument. `Formula` is a recursive descent parser that evaluates while it reads, one token
// ahead.
json::Value number_value(double x) {
    const std::string text = json_double_text(x);
    return text == "null" ? json::Value::null() : json::Value::number_text(text);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A propositional formula over constants and names, evaluated with every
// name false; the names met are kept in order.
class Formula {
public:
    // Keeps a view only, so the text must outlive the formula.
    explicit Formula(std::string_view text) : text_(text) {}

    // Works once per object, because the read position is never set back. Tokens left over, as in
    // "a b", make the whole formula unreadable.
    std::optional<bool> evaluate() {
        next();
        auto value = implication(0);
        if (!value || !token_.empty()) return std::nullopt;
        return value;
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    // Bounds the recursion on parentheses, negations and chained arrows, so that a long input
    // cannot exhaust the stack.
    static constexpr int max_depth = 64;

    void next() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
        const std::size_t start = at_;
        if (at_ == text_.size()) {
            token_.clear();
        } else if (text_.substr(at_, 2) == "->") {
            at_ += 2;
        } else if (word_char(text_[at_])) {
            while (at_ < text_.size() && word_char(text_[at_])) ++at_;
        } else {
            // Any other character is a token of its own; one that no rule accepts, such as a lone
            // "-", ends in no value.
            ++at_;
        }
        // Lower case makes "AND" an operator and "P" the same name as "p". At the end of the text
        // the token is empty.
        token_ = lower(text_.substr(start, at_ - start));
    }

    // Binds loosest and groups to the right: "0 -> 0 -> 0" is 0 -> (0 -> 0), which is true, while
    // grouping to the left would give false.
    std::optional<bool> implication(int depth) {
        auto left = either(depth);
        if (!left || token_ != "->") return left;
        next();
        auto right = implication(depth + 1);
        if (!right || depth > max_depth) return std::nullopt;
        return !*left || *right;
    }

    // "or" and "xor" share one level and group to the left, so "1 or 1 xor 1" is (1 or 1) xor 1,
    // which is false.
    std::optional<bool> either(int depth) {
        auto value = both(depth);
        while (value && (token_ == "or" || token_ == "|" || token_ == "xor" || token_ == "^")) {
            const bool exclusive = token_ == "xor" || token_ == "^";
            next();
            auto right = both(depth);
            if (!right) return std::nullopt;
            // The right side has been parsed by now even if the left decides the result; otherwise
            // its names would be missed and its tokens left over.
            value = exclusive ? *value != *right : *value || *right;
        }
        return value;
    }

    std::optional<bool> both(int depth) {
        auto value = negation(depth);
        while (value && (token_ == "and" || token_ == "&")) {
            next();
            auto right = negation(depth);
            if (!right) return std::nullopt;
            value = *value && *right;
        }
        return value;
    }

    std::optional<bool> negation(int depth) {
        // Each deeper level passes through here, so this one test stops every kind of nesting.
        if (depth > max_depth) return std::nullopt;
        if (token_ == "not" || token_ == "!" || token_ == "~") {
            next();
            auto value = negation(depth + 1);
            if (!value) return std::nullopt;
            return !*value;
        }
        if (token_ == "(") {
            next();
            auto value = implication(depth + 1);
            if (!value || token_ != ")") return std::nullopt;
            next();
            return value;
        }
        if (token_.empty() || !word_char(token_[0])) return std::nullopt;
        const std::string word = token_;
        next();
        // "t" and "f" are constants, so they never show up among the names.
        if (word == "1" || word == "true" || word == "t") return true;
        if (word == "0" || word == "false" || word == "f") return false;
        if (std::find(names_.begin(), names_.end(), word) == names_.end()) names_.push_back(word);
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string token_;
    std::vector<std::string> names_;
};

// The text arguments in name order, so answers do not follow the map's order.
std::vector<std::pair<std::string_view, std::string_view>> texts_of(const NativeArguments& arguments) {
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    for (const auto& [name, value] : arguments)
        if (const auto* t = value.get_if<CoercedInput::Text>()) texts.emplace_back(name, t->value);
    std::sort(texts.begin(), texts.end());
    return texts;
}

NativeOutcome solved(std::vector<NativeOutput> outputs) { return NativeOutcome::Solved{std::move(outputs), 0.0}; }

NativeOutcome formulas(const NativeArguments& arguments) {
    bool holds = true;
    json::Value model = json::Value::object();
    bool first = true;
    for (const auto& [name, text] : texts_of(arguments)) {
        Formula formula(text);
        const auto value = formula.evaluate();
        if (!value) return NativeOutcome::Refused{std::string(name) + " must be a formula"};
        holds = holds && *value;
        // Only the first formula in name order supplies the variables of the model; later ones
        // affect `holds` alone. Without text arguments `holds` stays true and the model is empty.
        if (first)
            for (const std::string& variable : formula.names()) model.set(variable, json::Value::boolean(true));
        first = false;
    }
    return solved({{"holds", json::Value::boolean(holds)}, {"model", std::move(model)}});
}

// The true values of an assignment list, or none when it does not read.
std::optional<int> true_values(std::string_view text) {
    // Names are not looked at, so a repeated one counts each time. For "a=1, b=0; c=T" the values
    // read are 1, 0 and t, which gives 2.
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Text without a further "=" or ":" fails the whole list, but an empty text gives 0.
        const std::size_t eq = text.find_first_of("=:", i);
        if (eq == std::string_view::npos) return std::nullopt;
        std::size_t end = text.find_first_of(",;", eq);
        if (end == std::string_view::npos) end = text.size();
        std::string value = lower(text.substr(eq + 1, end - eq - 1));
        std::erase(value, ' ');
        if (value == "1" || value == "true" || value == "t") {
            ++count;
        } else if (value != "0" && value != "false" && value != "f") {
            return std::nullopt;
        }
        // Steps past the separator, so one trailing comma ends the loop cleanly.
        i = end + 1;
    }
    return count;
}

NativeOutcome assignments(const NativeArguments& arguments) {
    double ones = 0;
    for (const auto& [name, text] : texts_of(arguments)) {
        const auto count = true_values(text);
        if (!count) return NativeOutcome::Refused{std::string(name) + " must list assignments"};
        ones += *count;
    }
    return solved({{"ones", number_value(ones)}});
}

// A missing argument and one that is not a single number both count as 0.
double number_of(const NativeArguments& arguments, std::string_view name) {
    const auto found = arguments.find(name);
    if (found == arguments.end()) return 0;
    if (const auto* n = found->second.get_if<CoercedInput::Number>()) return n->value;
    if (const auto* i = found->second.get_if<CoercedInput::Integer>()) return static_cast<double>(i->value);
    return 0;
}

json::Value complex_value(double re, double im) {
    json::Value z = json::Value::object();
    z.set("re", number_value(re));
    z.set("im", number_value(im));
    return z;
}

// Solves x*x + b*x + c = 0. With b = -3 and c = 2, `disc` is 1 and `root` 0.5, so the roots are 2
// and 1. With b = 2 and c = 5, `disc` is -16 and `root` 2, so they are -1 + 2i and -1 - 2i.
NativeOutcome roots(const NativeArguments& arguments) {
    const double b = number_of(arguments, "b");
    const double c = number_of(arguments, "c");
    const double disc = b * b - 4 * c;
    const double root = std::sqrt(std::fabs(disc)) / 2;
    json::Value r1 = disc >= 0 ? complex_value(-b / 2 + root, 0) : complex_value(-b / 2, root);
    json::Value r2 = disc >= 0 ? complex_value(-b / 2 - root, 0) : complex_value(-b / 2, -root);
    // The larger absolute value of the two roots: 2 in the first case; for a complex pair both
    // have the absolute value sqrt(c), here sqrt(5).
    const double radius = disc >= 0 ? std::fabs(b / 2) + root : std::sqrt(std::fabs(c));
    return solved({{"r1", std::move(r1)}, {"r2", std::move(r2)}, {"disc", number_value(disc)},
                   {"radius", number_value(radius)}});
}

NativeOutcome distances(const NativeArguments& arguments) {
    const auto found = arguments.find("v");
    const auto* v = found == arguments.end() ? nullptr : found->second.get_if<CoercedInput::Vector>();
    // The matrix has a cell for each pair, so 64 values already make 4096 cells.
    if (v == nullptr || v->values.size() > 64) return NativeOutcome::Refused{"v must be a list of up to 64 numbers"};
    json::Value m = json::Value::array();
    // The values 1 and 4 give the rows [0, 3] and [3, 0].
    for (double a : v->values) {
        json::Value row = json::Value::array();
        for (double b : v->values) row.push_back(number_value(std::fabs(a - b)));
        m.push_back(std::move(row));
    }
    return solved({{"m", std::move(m)}});
}

NativeOutcome verdict(const NativeArguments& arguments) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : arguments) names.push_back(name);
    // Floating-point sums depend on the order of their terms, so a fixed order keeps `s` the same
    // however the map iterates.
    std::sort(names.begin(), names.end());
    double s = 0;
    for (std::string_view name : names) s += number_of(arguments, name);
    // The bound is strict: a sum of exactly 3 is "no".
    return solved({{"verdict", json::Value::string(s > 3 ? "yes" : "no")}, {"s", number_value(s)}});
}

}  // namespace

std::optional<NativeOutcome> shaped_answer(std::string_view primary, const NativeArguments& arguments) {
    if (primary == "holds") return formulas(arguments);
    if (primary == "ones") return assignments(arguments);
    if (primary == "r1") return roots(arguments);
    if (primary == "m") return distances(arguments);
    if (primary == "verdict") return verdict(arguments);
    // No value means that there is no form for this output, which a caller can tell apart from a
    // refusal.
    return std::nullopt;
}

}  // namespace qo::tools
