// alignment_table_figure: one extra solve per pair of prefixes, the fixed
// edges of each mode, and the trace-back where the step costs are known.
#include "figures/alignment_table.h"

#include <cmath>
#include <vector>

#include "figkit/letter_grid.h"
#include "figkit/number_text.h"
#include "figures/input_text.h"
#include "figures/request_numbers.h"
#include "figures/sequence_input.h"
#include "orvane/figkit/heat_table.h"
#include "qo/text/unicode.h"

namespace orvane::figures {

namespace {

using figkit::HeatRow;
using figkit::number_text;
using Mode = AlignmentTableMode;

// Builds the table of an alignment by running the model on every pair of prefixes instead of
// evaluating a recurrence here. alignment_figure turns the request's key into a mode and texts,
// and alignment_table_figure does the rest: it checks the inputs and the remaining solves, fills
// the cells, and compares the last cell with the answer already returned before drawing. The mode
// decides the edge cells, the output read, the ringed cell and whether trace_back looks for a
// path.
constexpr std::size_t most_letters = 16;

// The mode holds no costs, only how the table is edged, ringed and traced, so capabilities with
// different gap models can share one.
struct AlignmentKey {
    std::string_view key;
    Mode mode;
    std::string_view title;
    std::string_view caption_name;
};

constexpr AlignmentKey alignment_keys[] = {
    {"bio_edit_distance", Mode::EditDistance, "Edit distance table with one cheapest series of edits",
     "Edit distance (unit costs)"},
    {"bio_global_alignment_score", Mode::GlobalLinear, "Global alignment table with an optimal path",
     "Needleman-Wunsch global alignment score"},
    {"bio_global_alignment_affine", Mode::GlobalAffine, "Global alignment score of every pair of prefixes",
     "Global alignment score with affine gaps"},
    {"bio_protein_global_blosum62", Mode::GlobalAffine, "Global alignment score of every pair of prefixes",
     "Global protein alignment score (BLOSUM62, affine gaps)"},
    {"bio_semiglobal_alignment_score", Mode::Semiglobal, "Semi-global alignment score of every pair of prefixes",
     "Semi-global (end-gap-free) alignment score"},
    {"bio_local_alignment_score", Mode::Local, "Local alignment: best score within growing prefixes",
     "Local alignment score (linear gaps)"},
    {"bio_local_alignment_affine", Mode::Local, "Local alignment: best score within growing prefixes",
     "Local alignment score with affine gaps"},
    {"bio_protein_local_blosum62", Mode::Local, "Local alignment: best score within growing prefixes",
     "Local protein alignment score (BLOSUM62, affine gaps)"},
};

// The trimmed text goes into the caption; the letters, one element per character, give the table
// its size and its prefixes.
struct Letters {
    std::string trimmed;
    std::u32string letters;
};

// None means that the input is missing. A blank text gives zero letters instead, which the size
// check in alignment_table_figure turns down.
std::optional<Letters> read_letters(const qo::FigureRequest& request, std::string_view name) {
    std::optional<std::string> text = text_input(request, name);
    if (!text) return std::nullopt;
    Letters read{std::string(qo::unicode::trim_white_space(*text)), {}};
    read.letters = figkit::letters_of(read.trimmed);
    return read;
}

// The tolerance absorbs rounding when fractional step costs are added up; a NaN on either side is
// never near.
bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

// The defaults are the unit costs of the edit distance. Callers fill the fields by position, so
// their order matters.
struct StepCosts {
    double match = 0, mismatch = 1, gap = 1;
};

// One optimal path from (m, n) back to (0, 0), diagonal before up before
// left; empty when some cell on the way fits no move.
std::vector<figkit::CellIndex> trace_back(const std::vector<HeatRow>& table, const std::u32string& a,
                                          const std::u32string& b, const StepCosts& costs) {
    std::size_t i = a.size(), j = b.size();
    std::vector<figkit::CellIndex> path{{i, j}};
    // A move fits when the earlier cell plus the step cost gives the current value. A cell without
    // a value fits nothing.
    auto fits = [&](std::size_t r, std::size_t c, double step, double v) {
        return table[r][c].has_value() && near(*table[r][c] + step, v);
    };
    while (i > 0 || j > 0) {
        // The cell has a value here: the caller has checked the corner, and each later cell was
        // accepted by fits.
        const double v = *table[i][j];
        // For "cat" against "cut" the corner is 1. The equal last letters cost 0 and lead to (2,
        // 2), also 1; the mismatch costs 1 and leads to (1, 1), which is 0; the last match reaches
        // (0, 0).
        if (i > 0 && j > 0 && fits(i - 1, j - 1, a[i - 1] == b[j - 1] ? costs.match : costs.mismatch, v)) {
            --i;
            --j;
        } else if (i > 0 && fits(i - 1, j, costs.gap, v)) {
            --i;
        } else if (j > 0 && fits(i, j - 1, costs.gap, v)) {
            --j;
        } else {
            // The partial path is dropped, and the caption then speaks only of the ringed cell.
            return {};
        }
        path.push_back({i, j});
    }
    return path;
}

// Each text opens with a semicolon because the caption inserts it in mid-sentence, just before the
// full stop.
std::string edge_note(Mode mode) {
    switch (mode) {
    case Mode::EditDistance: return "; the top row and left column are the distances to the empty string";
    case Mode::GlobalLinear: return "; the top row and left column are the all-gap scores";
    case Mode::GlobalAffine: return "";
    case Mode::Semiglobal: return "; end gaps are free, so the edge row and column are 0";
    case Mode::Local: return "; a local score is never below 0, so the edge row and column are 0";
    }
    return "";
}

}  // namespace

std::optional<qo::Figure> alignment_figure(qo::FigureRequest& request) {
    for (const AlignmentKey& entry : alignment_keys)
        if (entry.key == request.key) return alignment_table_figure(request, entry.mode, entry.title, entry.caption_name);
    return std::nullopt;
}

std::optional<qo::Figure> alignment_table_figure(qo::FigureRequest& request, AlignmentTableMode mode,
                                                 std::string_view title, std::string_view caption_name) {
    std::optional<Letters> first = read_letters(request, "seq1");
    std::optional<Letters> second = read_letters(request, "seq2");
    if (!first || !second) return std::nullopt;
    // The same output name is read from the original answer and from every re-run, so the two can
    // be compared.
    const std::string output = mode == Mode::EditDistance ? "distance" : "score";
    std::optional<double> answer = qo::result_number(request.solved, output);
    if (!answer) return std::nullopt;
    const std::u32string& a = first->letters;
    const std::u32string& b = second->letters;
    const std::size_t m = a.size(), n = b.size();
    if (m < 1 || m > most_letters || n < 1 || n > most_letters) return std::nullopt;
    // Comparing first keeps the unsigned subtraction from wrapping round when the limit is already
    // reached.
    const std::uint32_t left = request.solves_used >= request.solve_limit ? 0 : request.solve_limit - request.solves_used;
    // The whole table must fit into the remaining solves before the first run starts. 5 by 4
    // letters need 22 left, and the largest table, 16 by 16, needs 258.
    if (left < m * n + 2) return std::nullopt;
    // A missing gap does not stop the other modes; only GlobalLinear depends on it.
    const std::optional<double> gap = si_value(request.solved, "gap");

    const bool edges = mode != Mode::GlobalAffine;
    const std::size_t offset = edges ? 0 : 1;  // table row of prefix length i is i - offset
    // For 3 and 2 letters this is 4 by 3 cells with edges and 3 by 2 without. Cells start empty,
    // and a refused run leaves its cell so.
    std::vector<HeatRow> table(m + 1 - offset, HeatRow(n + 1 - offset));
    if (edges) {
        auto edge = [&](std::size_t k) -> std::optional<double> {
            switch (mode) {
            case Mode::EditDistance: return static_cast<double>(k);
            case Mode::GlobalLinear: return gap ? std::optional(static_cast<double>(k) * *gap) : std::nullopt;
            default: return 0.0;
            }
        };
        // Both loops write cell (0, 0), with the same value. With a gap of -2 the linear edge runs
        // 0, -2, -4 and so on.
        for (std::size_t k = 0; k <= n; ++k) table[0][k] = edge(k);
        for (std::size_t k = 0; k <= m; ++k) table[k][0] = edge(k);
    }
    for (std::size_t i = 1; i <= m; ++i)
        for (std::size_t j = 1; j <= n; ++j) {
            const qo::ExtraInput extras[] = {
                {"seq1", qo::InputValue(qo::InputValue::Text{sequence_text(a.substr(0, i))})},
                {"seq2", qo::InputValue(qo::InputValue::Text{sequence_text(b.substr(0, j))})}};
            std::optional<qo::SolveResult> result = qo::solve_varied(request, extras);
            if (result) table[i - offset][j - offset] = qo::result_number(*result, output);
        }
    // The last run used both full sequences, so it has to reproduce the returned answer. The
    // tolerance grows with the answer: 1e-9 up to a size of 1, 2.5e-7 for 250. Negating the
    // comparison makes a NaN fail as well.
    const std::optional<double>& corner = table[m - offset][n - offset];
    if (!corner || !(std::abs(*corner - *answer) <= 1e-9 * std::max(std::abs(*answer), 1.0))) return std::nullopt;

    std::vector<figkit::CellIndex> path;
    // trace_back indexes the table by prefix length, which holds only with the edges present; both
    // modes that call it have them.
    if (mode == Mode::EditDistance) path = trace_back(table, a, b, StepCosts{});
    if (mode == Mode::GlobalLinear) {
        std::optional<double> match = si_value(request.solved, "match");
        std::optional<double> mismatch = si_value(request.solved, "mismatch");
        if (!match || !mismatch || !gap) return std::nullopt;
        path = trace_back(table, a, b, StepCosts{*match, *mismatch, *gap});
    }
    std::optional<figkit::CellIndex> ring = figkit::CellIndex{m - offset, n - offset};
    if (mode == Mode::Local) {
        ring.reset();
        // Cells are searched row by row, since a best local score can be reached before the
        // corner. The break leaves only the inner loop; the test on ring ends the outer one.
        for (std::size_t r = 0; r < table.size() && !ring; ++r)
            for (std::size_t c = 0; c < table[r].size(); ++c)
                if (table[r][c] && near(*table[r][c], *answer)) {
                    ring = figkit::CellIndex{r, c};
                    break;
                }
    }

    std::vector<std::string> row_headers, column_headers;
    // The "-" stands for the empty prefix and keeps the header count equal to the table's rows and
    // columns.
    if (edges) {
        row_headers.push_back("-");
        column_headers.push_back("-");
    }
    for (char32_t c : a) row_headers.push_back(sequence_text(std::u32string(1, c)));
    for (char32_t c : b) column_headers.push_back(sequence_text(std::u32string(1, c)));
    const std::string answer_text = number_text(*answer, 6);
    const figkit::HeatTable drawn =
        figkit::heat_table(table, row_headers, column_headers, "first sequence (prefix length down)",
                           "second sequence (prefix length across)", output + " = " + answer_text, ring, path, 4);
    // The wording follows what was drawn: a local table has no path, and a path that could not be
    // traced falls through to the plain note.
    std::string path_note;
    if (mode == Mode::Local)
        path_note = "The ringed cell is the first where the returned optimum " + answer_text +
                    " is reached: where the best local alignment ends.";
    else if (!path.empty())
        path_note = "The outlined cells trace one optimal path back through cells that satisfy the recurrence; the "
                    "ringed bottom-right cell is the returned " +
                    output + " " + answer_text + ".";
    else
        path_note = "The ringed bottom-right cell is the returned " + output + " " + answer_text + ".";
    // The run count covers the prefix pairs only, 20 for 5 by 4 letters, as the edge cells are
    // filled without running the model.
    return qo::make_figure(request, "table", title,
                           std::string(caption_name) + " of " + first->trimmed + " against " + second->trimmed +
                               " as a table: cell (i, j) is the model's " + output +
                               " of the first i letters of the first sequence and the first j letters of the second (" +
                               std::to_string(m * n) + " runs)" + edge_note(mode) + ". " + path_note,
                           drawn.svg, drawn.height);
}

}  // namespace orvane::figures
