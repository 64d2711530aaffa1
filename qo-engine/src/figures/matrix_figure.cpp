// The matrix heat map: the first matrix output (never an edge list) as a
// heat grid.
#include "figures/heat_grid.h"
#include "figures/live_kinds.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"

namespace qo {

// Walks the result rows in order and draws the first one that reads as a matrix of more than one
// cell, labelling rows and columns by their numbers from 1. Rows with "edge" in their name are
// passed over, and nothing is returned when no row fits.
std::optional<FigureDraft> matrix_figure(const FigureContext& context) {
    for (const ResultRow& row : context.rows) {
        if (row.name.find("edge") != std::string::npos) continue;
        auto matrix = json_matrix(row.value);
        // A single cell has nothing to compare, so 1 x 1 is skipped while 1 x 3 is drawn. Reading
        // the first row relies on json_matrix giving at least one.
        if (!matrix || matrix->size() * (*matrix)[0].size() <= 1) continue;
        const std::size_t r = matrix->size();
        const std::size_t c = (*matrix)[0].size();
        std::vector<std::string> row_labels;
        std::vector<std::string> column_labels;
        for (std::size_t i = 1; i <= r; ++i) row_labels.push_back(std::to_string(i));
        for (std::size_t j = 1; j <= c; ++j) column_labels.push_back(std::to_string(j));
        FigureDraft draft;
        draft.body = heat_grid(*matrix, row_labels, column_labels, context.note);
        const std::string label = row.meaning.empty() ? row.name : row.meaning;
        draft.title = computed_phrase(shorten_text(label, 60)) + " (" + std::to_string(r) + " x " + std::to_string(c) + ")";
        draft.caption = "Each cell is one entry of " + row.name +
                        " for your inputs (row by row; shade by size and sign).";
        return draft;
    }
    return std::nullopt;
}

}  // namespace qo
