// Values as the explanation texts show them: numbers to six figures, complex
// numbers, lists and objects.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qo/core/number_format.h"
#include "qo/core/parse_float.h"
#include "qo/explain/explain.h"

namespace qo {

namespace {

constexpr unsigned explain_figures = 6;

bool is_integer_text(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The double of a JSON number text; NaN when it does not read. Held to the
// characters of a JSON number so that the words parse_float also takes
// ("inf", "nan", blanks, "_") do not read. Overflow gives an infinity and
// underflow a zero, as for any decimal read into a double.
double number_value(std::string_view text) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return nan;
    return parse_float(text).value_or(nan);
}

// Integers keep every digit, even beyond 64 bits; anything with a point or an
// exponent is a measured value and is shown to 6 figures.
void append_number(std::string& out, const std::string& text) {
    if (is_integer_text(text)) {
        out += text == "-0" ? "0" : text;
        return;
    }
    out += format_sig(number_value(text), explain_figures);
}

// "re - im i" for an object of exactly the two members "re" and "im".
void append_complex(std::string& out, const json::Value& re, const json::Value& im) {
    const double imag = number_value(im.number_text());
    // A NaN imaginary part counts as positive whatever its sign bit.
    const bool negative = !std::isnan(imag) && std::signbit(imag);
    out += format_sig(number_value(re.number_text()), explain_figures);
    out += negative ? " - " : " + ";
    out += format_sig(std::fabs(imag), explain_figures);
    out += 'i';
}

struct ComplexParts {
    const json::Value* re = nullptr;
    const json::Value* im = nullptr;
};

std::optional<ComplexParts> complex_parts(const json::Value& object) {
    if (object.size() != 2) return std::nullopt;
    const json::Value* re = object.find("re");
    const json::Value* im = object.find("im");
    if (re == nullptr || im == nullptr) return std::nullopt;
    return ComplexParts{re, im};
}

// Values nest as deep as their producer made them, so arrays and objects are
// walked with an explicit stack rather than by recursion.
class Writer {
public:
    std::optional<std::string> run(const json::Value& value) {
        if (!open(value)) return std::nullopt;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            const json::Value& container = *frame.container;
            if (frame.next == container.size()) {
                out_ += container.is_array() ? ']' : '}';
                stack_.pop_back();
                continue;
            }
            const std::size_t index = frame.next++;
            if (index > 0) out_ += ", ";
            // `frame` may dangle once open() pushes; it is not used after.
            if (container.is_array()) {
                if (!open(container.as_array()[index])) return std::nullopt;
            } else {
                const json::Member& member = container.as_object()[index];
                out_ += member.key;
                out_ += ": ";
                if (!open(member.value)) return std::nullopt;
            }
        }
        return std::move(out_);
    }

private:
    struct Frame {
        const json::Value* container;
        std::size_t next;
    };

    // Writes a scalar or a complex number whole, or the opening bracket of a
    // container and pushes it; false for a value without words.
    bool open(const json::Value& value) {
        switch (value.kind()) {
        case json::Kind::Null:
            return false;
        case json::Kind::Bool:
            out_ += value.as_bool() ? "yes" : "no";
            return true;
        case json::Kind::Number:
            append_number(out_, value.number_text());
            return true;
        case json::Kind::String:
            out_ += value.as_string();
            return true;
        case json::Kind::Array:
            out_ += '[';
            stack_.push_back({&value, 0});
            return true;
        case json::Kind::Object:
            if (std::optional<ComplexParts> parts = complex_parts(value)) {
                if (!parts->re->is_number() || !parts->im->is_number()) return false;
                append_complex(out_, *parts->re, *parts->im);
                return true;
            }
            out_ += '{';
            stack_.push_back({&value, 0});
            return true;
        }
        return false;
    }

    std::string out_;
    std::vector<Frame> stack_;
};

}  // namespace

std::optional<std::string> explain_value(const json::Value& value) { return Writer().run(value); }

}  // namespace qo
