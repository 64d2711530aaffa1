// Genotype reading, gametes, crosses and the Punnett square drawing.
#include "orvane/figkit/punnett.h"

#include <algorithm>

#include "qo/figures/figure_api.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace orvane::figkit {

namespace {

// Takes a cross from text to drawing. read_figure_genotype splits letters into loci, gametes lists
// what each parent can pass on, punnett_grid joins row and column gametes into genotype texts, and
// punnett_square draws them with a class chosen by a rule. Upper and lower case carry the meaning
// throughout, so texts are compared exactly, while loci are matched through this ASCII-only
// folding. Other alphabets must therefore match letter for letter.
char32_t ascii_lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }
char32_t ascii_upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

std::string gamete_text(const Gamete& gamete) {
    std::string text;
    for (char32_t allele : gamete) qo::utf8::append(text, allele);
    return text;
}

}  // namespace

std::optional<FigureGenotype> read_figure_genotype(std::string_view text) {
    std::vector<char32_t> letters;
    for (char32_t c : qo::utf8::code_points(text)) {
        // Spaces, slashes and digits are dropped, so "A/a B/b" reads like "AaBb".
        if (!qo::unicode::is_alphabetic(c)) continue;
        letters.push_back(c);
        // Stops at the seventh letter, so a long text is not read to its end.
        if (letters.size() > 6) return std::nullopt;
    }
    // Accepts one to three loci. A text without letters is refused here as well.
    if (letters.size() != 2 && letters.size() != 4 && letters.size() != 6) return std::nullopt;
    FigureGenotype genotype;
    for (std::size_t i = 0; i < letters.size(); i += 2) {
        // Both letters of a locus must be the same apart from case: "Aa" passes and "AB" does not.
        if (ascii_lower(letters[i]) != ascii_lower(letters[i + 1])) return std::nullopt;
        genotype.loci.emplace_back(letters[i], letters[i + 1]);
    }
    return genotype;
}

std::vector<Gamete> gametes(const FigureGenotype& genotype) {
    // Starting from one empty gamete, each locus doubles the list: "AaBb" gives AB, Ab, aB, ab.
    // Equal alleles are not merged, so "AA" gives A twice and every cell of the square keeps the
    // same weight.
    std::vector<Gamete> list{Gamete{}};
    for (const auto& [first, second] : genotype.loci) {
        std::vector<Gamete> next;
        next.reserve(list.size() * 2);
        for (const Gamete& g : list) {
            next.push_back(g);
            next.back().push_back(first);
            next.push_back(g);
            next.back().push_back(second);
        }
        list = std::move(next);
    }
    return list;
}

std::string genotype_text(const std::vector<Locus>& pairs) {
    std::string text;
    for (const auto& [x, y] : pairs) {
        // Puts the uppercase allele first, so a and A from either parent both give "Aa". Counting
        // and matching cells by text depend on this.
        const bool swap = qo::unicode::is_uppercase(y) && qo::unicode::is_lowercase(x);
        qo::utf8::append(text, swap ? y : x);
        qo::utf8::append(text, swap ? x : y);
    }
    return text;
}

std::optional<PunnettGrid> punnett_grid(const FigureGenotype& first, const FigureGenotype& second) {
    if (first.loci.size() != second.loci.size()) return std::nullopt;
    // Loci must come in the same order in both parents. Comparing the first letters is enough for
    // genotypes from read_figure_genotype, which has already matched each pair.
    for (std::size_t i = 0; i < first.loci.size(); ++i)
        if (ascii_lower(first.loci[i].first) != ascii_lower(second.loci[i].first)) return std::nullopt;
    PunnettGrid grid{gametes(first), gametes(second), {}};
    // cells[i][j] is the cross of row gamete i with column gamete j.
    for (const Gamete& row : grid.rows) {
        auto& cells = grid.cells.emplace_back();
        for (const Gamete& column : grid.columns) {
            std::vector<Locus> pairs;
            for (std::size_t i = 0; i < row.size(); ++i) pairs.emplace_back(row[i], column[i]);
            cells.push_back(genotype_text(pairs));
        }
    }
    return grid;
}

// cells needs at least one entry for each row gamete, since it is indexed by the row number.
PunnettSquare punnett_square(const std::vector<Gamete>& rows, const std::vector<Gamete>& columns,
                             const std::vector<std::vector<std::string>>& cells, const CellClassRule& rule) {
    using qo::svg_fixed1;
    const double r = static_cast<double>(rows.size());
    const double c = static_cast<double>(columns.size());
    // The cell edge leaves room for one header row and column and is capped at 64 px. A 4 by 4
    // square would get 76 and is capped, and an 8 by 8 square gets about 42.2.
    const double e = std::min(380.0 / (std::max(r, c) + 1.0), 64.0);
    // Centres the square and its header column in a width of 520: four columns of 64 px leave 100
    // on each side.
    const double f = (520.0 - (c + 1.0) * e) / 2.0;
    const double s = e - 2.0;
    // A cell's text shrinks (not below 9) when it would be wider than the cell.
    auto font_for = [&](std::string_view text) {
        // Assumes 0.66 of the font size per byte of text, and the 1 prevents division by zero. Six
        // letters in an 8 by 8 square give floor(37.2 / 3.96) = 9.
        const double fit = std::floor((s - 3.0) / (0.66 * static_cast<double>(std::max<std::size_t>(text.size(), 1))));
        return qo::svg_font_size(std::min(14.0, std::max(9.0, std::min(0.28 * e, fit))));
    };
    std::string svg;
    for (std::size_t j = 0; j < columns.size(); ++j)
        svg += "<text class=\"qop-bt\" x=\"" + svg_fixed1((static_cast<double>(j) + 1.5) * e + f) + "\" y=\"" +
               svg_fixed1(0.6 * e + 34.0) + "\" text-anchor=\"middle\">" + gamete_text(columns[j]) + "</text>";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double top = (static_cast<double>(i) + 1.0) * e + 34.0;
        const std::string y = svg_fixed1(top);
        svg += "<text class=\"qop-bt\" x=\"" + svg_fixed1(0.5 * e + f) + "\" y=\"" + svg_fixed1(top + 0.6 * e) +
               "\" text-anchor=\"middle\">" + gamete_text(rows[i]) + "</text>";
        const auto& row = cells[i];
        for (std::size_t j = 0; j < row.size(); ++j) {
            const double x = (static_cast<double>(j) + 1.0) * e + f;
            std::string cls = rule ? rule(row[j]) : std::string();
            // A missing rule and a rule that returns nothing both lead to this default class.
            if (cls.empty()) cls = "qop-ka";
            const std::string box = "\" x=\"" + svg_fixed1(x) + "\" y=\"" + y + "\" width=\"" + svg_fixed1(s) +
                                    "\" height=\"" + svg_fixed1(s) + "\"/>";
            // Two rectangles share one box: the first carries the cell's class, and the second is
            // drawn over it with the frame class.
            svg += "<rect class=\"" + cls + box + "<rect class=\"qop-f" + box;
            svg += "<text class=\"qop-lt\" x=\"" + svg_fixed1(x + 0.5 * e - 1.0) + "\" y=\"" +
                   svg_fixed1(top + 0.58 * e) + "\" text-anchor=\"middle\"" + font_for(row[j]) + ">" +
                   qo::svg_escape(row[j]) + "</text>";
        }
    }
    // The height covers the header row and all cells, plus 34 px above and 10 px below.
    return {std::move(svg), (r + 1.0) * e + 34.0 + 10.0};
}

CellClassRule matching_cell_class(std::string genotype) {
    // The returned rule owns its copy of the genotype, so it may outlive the caller's string. The
    // genotype must be written as genotype_text writes it, because "aA" would match no cell.
    return [genotype = std::move(genotype)](std::string_view cell) {
        return cell == genotype ? std::string("qop-b") : std::string();
    };
}

CellClassRule phenotype_cell_class(std::vector<PhenotypeCount> records, std::vector<std::string> table) {
    return [records = std::move(records), table = std::move(table)](std::string_view cell) {
        if (table.empty()) return std::string();
        const std::string phenotype = phenotype_text(cell);
        // A phenotype absent from records keeps rank 0 and shares the first record's class.
        std::size_t rank = 0;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].phenotype == phenotype) {
                rank = i;
                break;
            }
        // The position in records picks the class, so their order decides the colours. Classes
        // repeat when the table is shorter: index 4 in a table of 3 takes entry 1.
        return table[rank % table.size()];
    };
}

// Reads the genotype two letters at a time. One uppercase letter is enough for the dominant form,
// so "Aabb" becomes "A_ bb" and "AaBb" becomes "A_ B_".
std::string phenotype_text(std::string_view genotype) {
    std::vector<char32_t> chars;
    for (char32_t ch : qo::utf8::code_points(genotype)) chars.push_back(ch);
    std::string text;
    for (std::size_t i = 0; i < chars.size(); i += 2) {
        // An odd last letter forms a group of its own instead of reading past the end.
        const std::size_t end = std::min(i + 2, chars.size());
        bool upper = false;
        for (std::size_t k = i; k < end; ++k) upper = upper || qo::unicode::is_uppercase(chars[k]);
        if (!text.empty()) text += ' ';
        if (upper) {
            qo::utf8::append(text, ascii_upper(chars[i]));
            text += '_';
        } else {
            qo::utf8::append(text, ascii_lower(chars[i]));
            qo::utf8::append(text, ascii_lower(chars[i]));
        }
    }
    return text;
}

std::size_t count_equal_cells(const std::vector<std::vector<std::string>>& grid, std::string_view text) {
    std::size_t count = 0;
    for (const auto& row : grid) count += static_cast<std::size_t>(std::count(row.begin(), row.end(), text));
    return count;
}

std::vector<std::size_t> indices_of(const std::vector<std::string>& list, std::string_view text) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) found.push_back(i);
    return found;
}

void sort_counted_names(std::vector<PhenotypeCount>& records) {
    std::stable_sort(records.begin(), records.end(), [](const PhenotypeCount& a, const PhenotypeCount& b) {
        // Larger counts come first, and equal counts go by name, so the result does not depend on
        // the input order.
        if (a.count != b.count) return a.count > b.count;
        return a.phenotype < b.phenotype;
    });
}

}  // namespace orvane::figkit
