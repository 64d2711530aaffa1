// Reading Mendelian genotypes written as letter pairs, and their canonical
// order.
#include "procedures/genetics/genotype.h"

#include <array>
#include <string>

#include "procedures/genetics/genetics_checks.h"
#include "runner/argument_checks.h"

namespace orvane::genetics {

using qo::Kind;
using qo::PyValue;

namespace {

bool is_ascii_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_ascii_letter(char c) { return is_ascii_lower(c) || (c >= 'A' && c <= 'Z'); }
char ascii_upper(char c) { return is_ascii_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The form check: one or more ASCII letters, an even number of them.
bool is_letter_pairs(const PyValue& text) {
    if (!text.is(Kind::Str)) return false;
    const std::string_view s = text.str();
    if (s.empty() || s.size() % 2 != 0) return false;
    for (char c : s)
        if (!is_ascii_letter(c)) return false;
    return true;
}

}  // namespace

Locus canonical_locus(char x, char y) {
    if (is_ascii_lower(x) && !is_ascii_lower(y)) return {y, x};
    return {x, y};
}

char locus_letter(const Locus& locus) { return ascii_upper(locus.first); }

// Every pair is tested before the loci are counted, so the first pair that
// names two genes is reported even in a text far beyond the size limit. The
// loci are built only once the counts have passed: at most six of them.
qo::Result<Genotype> parse_genotype(const PyValue& text, std::string_view name) {
    QO_CHECK(require(is_letter_pairs(text), joined({name, " must be letter pairs, one pair per locus (e.g. AaBb)"})));
    const std::string_view s = text.str();
    for (size_t i = 0; i < s.size(); i += 2) {
        const char a = s[i];
        const char b = s[i + 1];
        if (ascii_upper(a) != ascii_upper(b))
            QO_CHECK(require(false, joined({name, ": '", s.substr(i, 2),
                                            "' is not one locus (both letters must name the same gene)"})));
    }
    const size_t loci = s.size() / 2;
    std::array<bool, 26> seen{};
    size_t distinct = 0;
    for (size_t i = 0; i < s.size(); i += 2) {
        bool& slot = seen[static_cast<size_t>(ascii_upper(s[i]) - 'A')];
        distinct += slot ? 0 : 1;
        slot = true;
    }
    QO_CHECK(require(distinct == loci, joined({name, ": each locus must use a different letter"})));
    QO_CHECK(require(loci <= max_loci, joined({name, ": at most 6 loci"})));
    Genotype genotype;
    for (size_t i = 0; i < s.size(); i += 2) genotype.push_back(canonical_locus(s[i], s[i + 1]));
    return genotype;
}

qo::PyResult check_same_loci(std::span<const Genotype* const> genotypes) {
    const Genotype& reference = *genotypes.front();
    for (const Genotype* g : genotypes.subspan(1)) {
        bool same = g->size() == reference.size();
        for (size_t i = 0; same && i < reference.size(); ++i)
            same = locus_letter((*g)[i]) == locus_letter(reference[i]);
        QO_CHECK(require(same, "every genotype must list the same loci in the same order"));
    }
    return PyValue::none();
}

}  // namespace orvane::genetics
