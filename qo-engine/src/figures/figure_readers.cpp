// Quantity texts, graph-node checks and output numbers of the dispatcher.
#include "figures/figure_readers.h"

#include <charconv>
#include <cmath>

#include "qo/figures/figure_inputs.h"
#include "qo/figures/svg_number.h"
#include "qo/text/unicode.h"
#include "qo/text/ascii.h"

namespace qo {
namespace {

using ascii::is_digit;

// Reads a number with an optional unit from text, decides whether an input may be swept, and
// resolves an OutputRef to a finite number. read_quantity_text passes its text through
// replace_minus_sign first, because its scan and from_chars know only the ASCII hyphen as a minus.
// The other two functions work on values already parsed and look up declarations or rows by name.
std::string replace_minus_sign(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\xE2\x88\x92") {
            out += '-';
            // The loop's own increment skips the third byte of the sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::optional<std::pair<double, std::string>> read_quantity_text(std::string_view raw) {
    const std::string text = replace_minus_sign(unicode::trim_white_space(raw));
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digit = false;
    // This scan lets several dots through; "1.2.3" is rejected later, when from_chars stops before
    // the end.
    while (i < text.size() && (is_digit(text[i]) || text[i] == '.')) {
        digit = digit || is_digit(text[i]);
        ++i;
    }
    if (!digit) return std::nullopt;
    // The e belongs to the number only if digits follow: "2e3 m" reads as 2000 with unit m, while
    // "5eV" keeps 5 with unit eV.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j])) ++j;
            i = j;
        }
    }
    std::string number = text.substr(0, i);
    // from_chars does not accept a leading plus.
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    double x = 0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), x);
    if (res.ec != std::errc() || res.ptr != number.data() + number.size() || !std::isfinite(x)) return std::nullopt;
    const std::string unit(unicode::trim_white_space(std::string_view(text).substr(i)));
    // An operator or bracket after the number marks an expression, so "3*x" gives none.
    if (!unit.empty() && std::string_view("(*+-/^").find(unit[0]) != std::string_view::npos) return std::nullopt;
    return std::make_pair(x, unit);
}

// With a node named "3", a value of 3 is refused for an input declared as number or vector, since
// it may be a node label rather than a quantity. Other declared types and undeclared inputs pass.
bool sweep_candidate_allowed(std::span<const std::string> node_names, std::span<const DeclaredInput> declared,
                             const VariedInput& varied) {
    bool names_node = false;
    if (std::isfinite(varied.value) && std::floor(varied.value) == varied.value) {
        const std::string text = std::to_string(saturating_int64(varied.value));
        for (const std::string& node : node_names)
            if (node == text) names_node = true;
    }
    const DeclaredInput* d = find_declared(declared, varied.name);
    if (d == nullptr) return true;
    return !(names_node && (d->type == "number" || d->type == "vector"));
}

std::optional<double> output_ref_number(std::span<const ResultRow> rows, const OutputRef& output) {
    const ResultRow* row = find_row(rows, output.name);
    if (row == nullptr) return std::nullopt;
    if (!output.entry) return json_finite_number(row->value);
    // The entry is a zero-based index, so entry 3 of a three-item array gives none.
    if (!row->value.is_array() || row->value.as_array().size() <= *output.entry) return std::nullopt;
    return json_finite_number(row->value.as_array()[*output.entry]);
}

}  // namespace qo
