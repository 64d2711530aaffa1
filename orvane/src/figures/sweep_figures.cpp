// The parameter-sweep heat maps: drift, FST and heterozygote advantage, each
// one output of the capability over two of its inputs, a re-run per cell,
// the given inputs ringed.
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figkit/point_lists.h"
#include "figkit/sweep_heatmap.h"
#include "figures/popgen_builders.h"
#include "figures/request_numbers.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::format_sig;

// Joins the axis values for a caption, such as "5, 10, 25". The separator is put before each value
// but the first, so an empty list gives an empty text.
std::string joined_whole(const std::vector<double>& values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : ", ") + number_text(v, 6);
    return text;
}

}  // namespace

std::optional<qo::Figure> drift_sweep_figure(qo::FigureRequest& request) {
    // The population size the solver used comes first; the raw input is read only when the result
    // doesn't list it.
    std::optional<double> n = si_value(request.solved, "N");
    if (!n) n = input_number(request, "N");
    const std::optional<double> t = input_number(request, "t");
    const std::optional<double> retained = qo::result_number(request.solved, "retained");
    if (!n || !t || !retained) return std::nullopt;

    constexpr double sizes[] = {5, 10, 25, 50, 100, 250};
    constexpr double generations[] = {10, 25, 50, 100, 200};
    // The given value is added to the fixed steps so that the ring has a row of its own: N = 30
    // isn't among the sizes and would otherwise have no cell. The same goes for t in the columns.
    const std::vector<double> rows = figkit::grid_with_value(sizes, *n);
    const std::vector<double> columns = figkit::grid_with_value(generations, *t);
    const std::string retained_text = format_sig(*retained, 4);
    const std::string note =
        "N = " + number_text(*n, 6) + ", t = " + number_text(*t, 6) + ": retained " + retained_text;
    const std::string caption =
        "Fraction of heterozygosity retained under random genetic drift for population sizes " + joined_whole(rows) +
        " (rows) after " + joined_whole(columns) +
        " generations (columns), each cell a run of the model rounded to 3 digits. Ringed: the inputs given, N = " +
        number_text(*n, 6) + ", t = " + number_text(*t, 6) + ", retained = " + retained_text + ".";
    // Each cell is a run of the model at its row and column value, so a longer axis costs runs: 7
    // rows by 6 columns already make 42. The ring pair is in the same order as the cell's
    // arguments, row first.
    return figkit::sweep_heatmap(
        request, "Heterozygosity retained under drift", rows, columns,
        [&request](double r, double c) { return figkit::retained_cell(request, r, c); }, figkit::n_label,
        figkit::t_label, "population size N", "generations t", note, std::pair{*n, *t}, caption);
}

std::optional<qo::Figure> fst_sweep_figure(qo::FigureRequest& request) {
    const std::optional<std::vector<double>> p = qo::read_number_list_input(request, "p");
    const std::optional<double> fst = qo::result_number(request.solved, "FST");
    if (!p || !fst) return std::nullopt;

    const std::vector<double> base = {0.1, 0.3, 0.5, 0.7, 0.9};
    std::vector<double> rows = base;
    std::vector<double> columns = base;
    // Stays empty unless the request has exactly two frequencies, both from 0 to 1, because the
    // map has one axis for each of two subpopulations. With three, the map shows the base grid
    // without a ring, and the given result appears only in the note and the caption.
    std::optional<std::pair<double, double>> ring;
    // NaN fails both comparisons, so it counts as outside the range.
    const auto in_unit = [](double v) { return v >= 0 && v <= 1; };
    if (p->size() == 2 && in_unit((*p)[0]) && in_unit((*p)[1])) {
        // The first frequency goes to the rows and the second to the columns, so the two axes can
        // differ once the given values are added.
        rows = figkit::grid_with_value(base, (*p)[0]);
        columns = figkit::grid_with_value(base, (*p)[1]);
        ring = std::pair{(*p)[0], (*p)[1]};
    }
    const std::string p_text = figkit::number_list_text(*p);
    const std::string note = "given p = " + p_text + ": FST = " + format_sig(*fst, 4);
    const std::optional<double> hs = qo::result_number(request.solved, "HS");
    const std::optional<double> ht = qo::result_number(request.solved, "HT");
    // HS and HT are used only in the caption, yet the figure is withheld without them, so the
    // caption has no gaps.
    if (!hs || !ht) return std::nullopt;
    const std::string caption =
        "Fixation index between two subpopulations whose allele frequencies are 0.1 to 0.9 (rows: the first, "
        "columns: the second, the given frequencies added), each cell a run of the model rounded to 3 digits: zero "
        "on the diagonal, largest for opposite frequencies. The given p = " +
        p_text + " gives HS = " + format_sig(*hs, 4) + ", HT = " + format_sig(*ht, 4) +
        ", FST = " + format_sig(*fst, 4) + ".";
    return figkit::sweep_heatmap(
        request, "Fixation index FST between two subpopulations", rows, columns,
        [&request](double r, double c) { return figkit::fst_cell(request, r, c); }, figkit::sig4_label,
        figkit::sig4_label, "allele frequency, subpopulation 1", "allele frequency, subpopulation 2", note, ring,
        caption);
}

// The three fitnesses are read as the solver used them. w_AA and w_aa differ only in case, so the
// local for w_AA is called w_aa_big; mixing up the two would swap the rows and columns.
std::optional<qo::Figure> overdominance_sweep_figure(qo::FigureRequest& request) {
    const std::optional<double> w_aa_big = si_value(request.solved, "w_AA");
    const std::optional<double> w_het = si_value(request.solved, "w_Aa");
    const std::optional<double> w_aa = si_value(request.solved, "w_aa");
    const std::optional<double> p_eq = qo::result_number(request.solved, "p_eq");
    if (!w_aa_big || !w_het || !w_aa || !p_eq) return std::nullopt;

    std::vector<double> base;
    // The steps are shares of the heterozygote's fitness, which for a positive w_Aa keeps each of
    // them below it at any scale: w_Aa = 2 gives 1, 1.2, 1.4, 1.6, 1.8 and 1.9.
    for (double share : {0.5, 0.6, 0.7, 0.8, 0.9, 0.95}) base.push_back(*w_het * share);
    // Both axes start from the same steps, and each then gets its own given value so that the
    // ringed cell exists.
    const std::vector<double> rows = figkit::grid_with_value(base, *w_aa_big);
    const std::vector<double> columns = figkit::grid_with_value(base, *w_aa);
    const std::string note = "w_AA = " + format_sig(*w_aa_big, 4) + ", w_aa = " + format_sig(*w_aa, 4) +
                             ": p_eq = " + format_sig(*p_eq, 4);
    const std::string caption =
        "Equilibrium frequency of allele A under heterozygote advantage (w_Aa = " + format_sig(*w_het, 4) +
        ") for homozygote fitnesses w_AA (rows) and w_aa (columns) from half to 0.95 of w_Aa and the given values, "
        "each cell a run of the model rounded to 3 digits: A is common where AA is the fitter homozygote. The "
        "inputs given, w_AA = " +
        format_sig(*w_aa_big, 4) + ", w_aa = " + format_sig(*w_aa, 4) + ", give p_eq = " + format_sig(*p_eq, 4) +
        ".";
    // The cell function passes on only the two homozygote fitnesses, and the ring pair follows the
    // same order, w_AA for the row and w_aa for the column.
    return figkit::sweep_heatmap(
        request, "Equilibrium allele frequency under heterozygote advantage", rows, columns,
        [&request](double r, double c) { return figkit::p_eq_cell(request, r, c); }, figkit::sig4_label,
        figkit::sig4_label, "fitness w_AA", "fitness w_aa", note, std::pair{*w_aa_big, *w_aa}, caption);
}

}  // namespace orvane::figures
