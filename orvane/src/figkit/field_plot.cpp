// The field plot's grid, re-runs, labels and label placement.
#include "orvane/figkit/field_plot.h"

#include <algorithm>
#include <cmath>

#include "figkit/svg_text.h"
#include "qo/pack/pack.h"

namespace orvane::figkit {

namespace {

// Supplies the data and wording of a plot over two varied inputs. Axis values come from a grid,
// each cell is solved by running the request again with N_m and N_f replaced, and the numbers
// found are gathered for scaling and labelling. Declarations looked up in the request's pack
// decide whether a varied input is passed as an integer and provide the axis wording. Cells
// without a result stay empty instead of stopping the plot.
struct Declaration {
    const std::string* meaning = nullptr;
    const std::string* kind = nullptr;
    const std::string* type = nullptr;  // inputs only
};

// The capability's input of that symbol, else its output.
Declaration find_declaration(const qo::FigureRequest& request, std::string_view name) {
    // The returned pointers refer to the procedure's own strings and must not outlive them. An
    // unknown capability or name leaves all of them null, which callers have to test for.
    const qo::Procedure* procedure = request.pack.find_procedure(request.key);
    if (procedure == nullptr) return {};
    for (const auto& input : procedure->inputs)
        if (input.symbol == name) return {&input.meaning, &input.kind, &input.type};
    for (const auto& output : procedure->outputs)
        if (output.symbol == name) return {&output.meaning, &output.kind, nullptr};
    return {};
}

void cut_before(std::string& text, std::string_view marker) {
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) text.erase(at);
}

qo::ExtraInput field_input(const qo::FigureRequest& request, std::string name, double value) {
    const Declaration declared = find_declaration(request, name);
    // Outputs and unknown names have no type, so they go in as floats, as does any input not
    // declared integer.
    if (declared.type != nullptr && *declared.type == "integer")
        return {std::move(name), qo::InputValue::Integer{qo::rounded_int64(value)}};
    return {std::move(name), qo::InputValue::Float{value}};
}

}  // namespace

std::vector<double> axis_grid(double lo, double hi, std::size_t n, bool integer) {
    std::vector<double> values;
    if (n == 0) return values;
    // A single value would otherwise give 0 / 0; with 1 as the divisor it is simply lo.
    const double steps = n > 1 ? static_cast<double>(n - 1) : 1.0;
    if (!integer) {
        for (std::size_t i = 0; i < n; ++i) values.push_back(lo + (static_cast<double>(i) / steps) * (hi - lo));
        return values;
    }
    const double first = std::ceil(lo);
    const double last = std::floor(hi);
    // No whole number lies between 2.2 and 2.8: the ends round to 3 and 2, and the grid stays
    // empty. A NaN end fails the test as well.
    if (!(first <= last)) return values;
    const double span = last - first;
    // When the whole numbers fit into n they are all taken, so 1 to 5 with n = 10 gives five
    // values, not ten.
    if (span + 1.0 <= static_cast<double>(n)) {
        for (double i = 0; i <= span; i += 1.0) values.push_back(first + i);
        return values;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // From 1 to 10 with n = 4 this gives 1, 4, 7, 10. The values never fall, so comparing with
        // the last one is enough to drop repeats.
        const double v = std::round(first + (static_cast<double>(i) / steps) * span);
        if (values.empty() || values.back() != v) values.push_back(v);
    }
    return values;
}

std::optional<double> solve_field_cell(qo::FigureRequest& request, double m, double f) {
    const qo::ExtraInput inputs[] = {field_input(request, "N_m", m), field_input(request, "N_f", f)};
    // A failed run and a result without a numeric Ne both come back as an empty cell.
    const auto result = qo::solve_varied(request, inputs);
    if (!result) return std::nullopt;
    return qo::result_number(*result, "Ne");
}

std::vector<double> collect_field_values(const FieldGrid& grid) {
    std::vector<double> values;
    // Values are gathered row by row without the blanks, so an index here does not lead back to a
    // cell.
    for (const auto& row : grid)
        for (const auto& cell : row)
            if (cell) values.push_back(*cell);
    return values;
}

bool has_blank_cell(const FieldGrid& grid) {
    for (const auto& row : grid)
        for (const auto& cell : row)
            if (!cell) return true;
    return false;
}

std::string short_meaning(const qo::FigureRequest& request, std::string_view name) {
    const Declaration declared = find_declaration(request, name);
    std::string meaning = declared.meaning != nullptr ? *declared.meaning : std::string();
    // Examples and remarks on being optional are cut off, and if nothing is left the symbol itself
    // serves as the meaning.
    cut_before(meaning, " (e.g.");
    cut_before(meaning, " (optional");
    return meaning.empty() ? std::string(name) : meaning;
}

std::string input_axis_label(const qo::FigureRequest& request, std::string_view name) {
    const Declaration declared = find_declaration(request, name);
    std::string unit;
    if (declared.kind != nullptr)
        if (const qo::QuantityKind* kind = request.pack.find_kind(*declared.kind)) unit = kind->unit;
    const std::string meaning = short_meaning(request, name);
    // The symbol is not written twice when it already stands in for the meaning. A unit of "1"
    // marks a pure number and is not shown.
    std::string label = meaning != name ? meaning + ", " : std::string();
    label += name;
    if (!unit.empty() && unit != "1") label += " (" + unit + ")";
    return label;
}

std::vector<std::string> sig_texts(const std::vector<double>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (double v : values) texts.push_back(qo::format_sig(v, 4));
    return texts;
}

double label_start_x(double x, double offset, std::string_view text) {
    // At 7.6 units a character the text is pulled left so that it ends by x = 516: ten characters
    // start at 440 at the latest.
    return std::min(x + offset + 4.0, 516.0 - 7.6 * static_cast<double>(char_count(text)));
}

void sort_by_distance(std::vector<Point>& points, Point reference) {
    const auto distance = [&](const Point& p) {
        const double dx = p.x - reference.x;
        const double dy = p.y - reference.y;
        const double d = dx * dx + dy * dy;
        // Squared distances order the same as true ones, and a point with a NaN distance goes
        // last.
        return std::isnan(d) ? HUGE_VAL : d;  // keeps the order strict
    };
    std::stable_sort(points.begin(), points.end(),
                     [&](const Point& a, const Point& b) { return distance(a) < distance(b); });
}

}  // namespace orvane::figkit
