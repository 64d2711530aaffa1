// The genotype figures: for two or more genotype text inputs (AaBb), the
// answer with one gene of the last one changed at a time (bars), and over the
// genotypes of the first gene of the first two (a 3 by 3 heat grid).
#include <algorithm>
#include <cmath>

#include "figures/figure_readers.h"
#include "figures/heat_grid.h"
#include "figures/live_kinds.h"
#include "qo/core/number_format.h"
#include "qo/figures/bar_chart.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {
namespace {

// The text is kept without surrounding white space, and joining the genes in order gives it back.
// with_gene relies on that to rebuild a genotype with one gene replaced.
struct GenotypeInput {
    std::string name;
    std::string text;
    std::vector<std::string> genes;  // two letters each, as entered
};

// Upper and lower case ASCII letters lie 32 apart. Other characters pass through unchanged,
// whatever the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Accepts 1 to 8 genes, each a pair of the same letter in either case. AaBb splits into Aa and Bb,
// while AB is refused because its two letters differ.
std::optional<GenotypeInput> genotype_input(const FigureContext& context, const NamedInput& input) {
    const DeclaredInput* d = find_declared(context.declared, input.name);
    if (d == nullptr || d->type != "text") return std::nullopt;
    auto text = input_value_text(input.value);
    if (!text) return std::nullopt;
    std::string_view t = *text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);
    if (t.size() < 2 || t.size() > 16 || t.size() % 2 != 0 || !std::all_of(t.begin(), t.end(), letter))
        return std::nullopt;
    GenotypeInput g{input.name, std::string(t), {}};
    for (std::size_t i = 0; i < t.size(); i += 2) {
        if (lower(t[i]) != lower(t[i + 1])) return std::nullopt;
        g.genes.emplace_back(t.substr(i, 2));
    }
    return g;
}

// Reduces a genotype to one lower case letter per gene, so AaBb and AABB both give ab and can be
// compared.
std::string gene_letters(const GenotypeInput& g) {
    std::string out;
    for (const std::string& gene : g.genes) out += lower(gene[0]);
    return out;
}

// Exactly one of the three results equals the gene passed in, which lets callers reuse the known
// answer for it. For this reason a mixed gene keeps its entered spelling: aA gives AA, aA, aa, and
// AA gives AA, Aa, aa.
std::vector<std::string> three_genotypes(const std::string& gene) {
    const char x = gene[0];
    const char y = gene[1];
    const std::string middle = x == y ? std::string{upper(x), lower(x)} : gene;
    return {std::string{upper(x), upper(x)}, middle, std::string{lower(x), lower(x)}};
}

std::string with_gene(const GenotypeInput& g, std::size_t position, const std::string& replacement) {
    std::string out;
    for (std::size_t i = 0; i < g.genes.size(); ++i) out += i == position ? replacement : g.genes[i];
    return out;
}

// Uses up one sample if the budget allows it. The result is empty when the budget refuses, the
// solve fails or the answer has no number.
std::optional<double> answer_in(SampleBudget& budget, std::span<const NamedInput> inputs, const OutputRef& answer) {
    auto solved = solve_sample(budget, inputs);
    if (!solved) return std::nullopt;
    return output_ref_number(result_rows(budget.pack, budget.key, *solved), answer);
}

}  // namespace

std::vector<std::optional<FigureDraft>> punnett_figures(const FigureContext& context, SampleBudget& budget) {
    std::vector<std::optional<FigureDraft>> drafts;
    if (context.plotted.empty()) return drafts;
    std::vector<GenotypeInput> genotypes;
    for (const NamedInput& input : context.inputs)
        if (auto g = genotype_input(context, input)) genotypes.push_back(std::move(*g));
    if (genotypes.size() < 2) return drafts;
    // All genotypes must list the same genes in the same order. AaBb with BbAa gives ab against
    // ba, and no figure is made.
    for (const GenotypeInput& g : genotypes)
        if (gene_letters(g) != gene_letters(genotypes[0])) return drafts;

    const OutputRef& answer = context.plotted[0];
    // The answer for the entered inputs comes from the rows already computed, so it costs no
    // sample. It may be empty.
    const auto own = output_ref_number(context.rows, answer);
    const std::string key_text = output_ref_name(answer);
    const std::string answer_text = own ? format_sig(*own, 4) : std::string();
    const std::string value_label = series_label(context.rows, answer);
    const std::string base = strip_paren_suffix(value_label);
    const std::string phrase = lowercase_leading_word(base);

    const GenotypeInput& last = genotypes.back();
    // Drops any mark left by earlier drawing, so that the check after the bar chart concerns what
    // is written from here on.
    clear_svg_nonfinite_mark();
    // Each gene has three genotypes and one is already answered, leaving two solves per gene. AaBb
    // therefore needs 4 samples.
    if (samples_left(budget) >= 2 * last.genes.size()) {
        std::vector<std::string> categories;
        BarSeries series;
        std::vector<std::size_t> highlighted;
        for (std::size_t g = 0; g < last.genes.size(); ++g)
            for (const std::string& t : three_genotypes(last.genes[g])) {
                if (t == last.genes[g]) {
                    // Taken before the category is added, so the current size is the index of this
                    // bar.
                    highlighted.push_back(categories.size());
                    series.values.push_back(own);
                } else {
                    // A failed solve still adds an empty value, which keeps the values aligned
                    // with the categories.
                    series.values.push_back(
                        answer_in(budget, inputs_with_text(context.inputs, last.name, with_gene(last, g, t)), answer));
                }
                categories.push_back(t);
            }
        const auto valued = std::count_if(series.values.begin(), series.values.end(), [](const auto& v) { return v.has_value(); });
        // At least two bars need a value, otherwise there is nothing to compare.
        if (valued >= 2) {
            FigureDraft draft;
            draft.body = category_bar_chart(categories, std::span(&series, 1), highlighted,
                                            "Genotype of one gene of " + last.name, value_label, context.note);
            draft.title = shorten_text(capitalize_first(base), 50) + " for each genotype of each gene of " + last.name;
            draft.caption = "Each bar: " + phrase + " with one gene of " + last.name +
                            " changed to the genotype under it, every other gene and input as you entered them. "
                            "Highlighted: your " + last.name + " = " + last.text + ", which gives " + key_text + " = " +
                            answer_text + ".";
            // A draft that wrote a non-finite number is left out.
            if (!take_svg_nonfinite_mark()) drafts.push_back(std::move(draft));
        }
    }
    // The grid has nine cells and the entered pair is already known, so eight solves are needed.
    // The budget is asked again because the bars may have used part of it.
    if (samples_left(budget) >= 8) {
        const GenotypeInput& a = genotypes[0];
        const GenotypeInput& b = genotypes[1];
        const std::vector<std::string> rows = three_genotypes(a.genes[0]);
        const std::vector<std::string> columns = three_genotypes(b.genes[0]);
        // Cells start as NaN so that one without an answer cannot be mistaken for a real 0.
        std::vector<std::vector<double>> cells(3, std::vector<double>(3, NAN));
        std::size_t finite = 0;
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 3; ++c) {
                std::optional<double> v;
                // True for exactly one cell, since each list of three contains the entered gene
                // once.
                if (rows[r] == a.genes[0] && columns[c] == b.genes[0]) {
                    v = own;
                } else {
                    // The second replacement is applied to the result of the first, so both
                    // changes reach the solver. Starting again from the context inputs would lose
                    // the row's genotype.
                    auto inputs = inputs_with_text(context.inputs, a.name, with_gene(a, 0, rows[r]));
                    v = answer_in(budget, inputs_with_text(inputs, b.name, with_gene(b, 0, columns[c])), answer);
                }
                if (v) {
                    cells[r][c] = *v;
                    ++finite;
                }
            }
        // Fewer than four of the nine cells with a value are too few for a grid.
        if (finite >= 4) {
            std::vector<std::string> row_labels;
            std::vector<std::string> column_labels;
            for (const std::string& t : rows) row_labels.push_back(a.name + " " + t);
            for (const std::string& t : columns) column_labels.push_back(b.name + " " + t);
            FigureDraft draft;
            draft.body = heat_grid(cells, row_labels, column_labels, context.note);
            draft.title = shorten_text(capitalize_first(base), 40) + " for every genotype of the first gene of " +
                          a.name + " and " + b.name;
            draft.caption = "Each cell: " + phrase + " with the first gene of " + a.name + " (row) and of " + b.name +
                            " (column) as labelled, every other gene and input as you entered them (your " + a.name +
                            " = " + a.text + ", " + b.name + " = " + b.text + "; " + key_text + " = " + answer_text +
                            ").";
            if (!take_svg_nonfinite_mark()) drafts.push_back(std::move(draft));
        }
    }
    return drafts;
}

}  // namespace qo
