// matrix_inputs_figure.
#include "figkit/matrix_inputs_figure.h"

#include "orvane/figkit/heat_table.h"

namespace orvane::figkit {

// Draws the input matrix "D", optionally with a returned column beside it, as a heat map figure.
// The matrix is copied into rows of optional cells that heat_table lays out and draws. There is no
// figure when D cannot be read, has more than 12 rows, or does not match the returned column in
// length.
std::optional<qo::Figure> matrix_inputs_figure(qo::FigureRequest& request, std::string_view title,
                                               const std::optional<ReturnedColumn>& returned,
                                               std::string_view table_title) {
    const auto d = qo::read_matrix_input(request, "D");
    if (!d) return std::nullopt;
    const std::size_t n = d->size();
    if (n > 12) return std::nullopt;
    if (returned && returned->values.size() != n) return std::nullopt;
    std::vector<HeatRow> matrix;
    std::vector<std::string> row_headers;
    for (std::size_t i = 0; i < n; ++i) {
        HeatRow& row = matrix.emplace_back((*d)[i].begin(), (*d)[i].end());
        if (returned) {
            // An empty cell under an empty header makes heat_table leave a blank gap before the
            // returned values. For n = 3 the headers are 1, 2, 3, an empty one and the returned
            // name.
            row.emplace_back();
            row.emplace_back(returned->values[i]);
        }
        row_headers.push_back(std::to_string(i + 1));
    }
    std::vector<std::string> column_headers = row_headers;
    if (returned) {
        column_headers.emplace_back();
        column_headers.push_back(returned->name);
    }
    const HeatTable table =
        heat_table(matrix, row_headers, column_headers, "taxon", "", table_title, std::nullopt, {}, 4);
    std::string caption =
        "The matrices of the inputs given as a heat map (rows and columns numbered; each cell shaded by its "
        "magnitude): D (input)";
    if (returned) caption += " and " + returned->name + " (returned, the last column)";
    caption += ". " + std::string(table_title) + ".";
    return qo::make_figure(request, "matrix", title, caption, table.svg, table.height);
}

}  // namespace orvane::figkit
