// Crosses of two parents with independently assorting loci: the probability
// of an offspring genotype, and the phenotype ratio under complete
// dominance. Every probability is an exact Fraction (a multiple of 1/4 per
// locus) until the result is built.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "procedures/genetics/genotype.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"

namespace orvane {

using namespace genetics;
using qo::Kind;

namespace {

using Distribution = std::vector<std::pair<Locus, PyValue>>;


// A probability of k out of the four equally likely pairings of one allele from each parent, so k
// runs from 0 to 4.
PyResult quarter_times(int64_t k) { return fraction_of(int_value(k), int_value(4)); }

// The Punnett square of one locus: each child genotype with its probability,
// in the order the genotypes first occur.
qo::Result<Distribution> locus_distribution(const Locus& l1, const Locus& l2) {
    QO_TRY(const PyValue quarter, quarter_times(1));
    Distribution d;
    for (char x : {l1.first, l1.second}) {
        for (char y : {l2.first, l2.second}) {
            // The canonical form lets A with a and a with A fall on one entry. Aa crossed with Aa
            // thus gives three genotypes, with 1/4, 1/2 and 1/4.
            const Locus g = canonical_locus(x, y);
            auto it = std::find_if(d.begin(), d.end(), [&](const auto& e) { return e.first == g; });
            if (it == d.end()) {
                // A new entry starts at 0 so that the addition below serves first and repeated
                // genotypes alike. The iterator is taken afresh because emplace_back may move the
                // vector's storage.
                d.emplace_back(g, int_value(0));
                it = d.end() - 1;
            }
            QO_TRY(it->second, qo::add(it->second, quarter));
        }
    }
    return d;
}

// "numerator/denominator" of an exact number in lowest terms: "1/1", "0/1".
std::string fraction_text(const PyValue& x) {
    // Only a Fraction carries its own numerator and denominator. Any other x must be a whole
    // number, since the conversion below is dereferenced without a test.
    if (x.is(Kind::Fraction)) return x.fraction().num().get_str() + "/" + x.fraction().den().get_str();
    return qo::value_to_bigint(x)->get_str() + "/1";
}

// The probabilities as whole numbers over their least common denominator,
// divided by their greatest common divisor, largest first: "9:3:3:1".
PyResult ratio_text(const std::vector<PyValue>& probabilities) {
    const PyValue zero = int_value(0);
    std::vector<PyValue> kept;
    for (const PyValue& p : probabilities) {
        QO_TRY(bool positive, qo::lt(zero, p));
        if (positive) kept.push_back(p);
    }
    // Grows one denominator at a time as lcm * d / gcd(lcm, d). For 9/16, 3/16, 3/16 and 1/16 it
    // goes from 1 to 16 and stays there, giving the counts 9, 3, 3 and 1.
    PyValue lcm = int_value(1);
    for (const PyValue& p : kept) {
        QO_TRY(PyValue d, qo::denominator(p));
        QO_TRY(PyValue g, qo::math_gcd(lcm, d));
        QO_TRY(PyValue product, qo::mul(lcm, d));
        QO_TRY(lcm, qo::floordiv(product, g));
    }
    std::vector<PyValue> counts;
    for (const PyValue& p : kept) {
        QO_TRY(PyValue scaled, qo::mul(p, lcm));
        // The product is already whole, as lcm is a multiple of each denominator; the conversion
        // changes the type, not the value.
        QO_TRY(PyValue whole, qo::builtin_int(scaled));
        counts.push_back(std::move(whole));
    }
    // Starts at 0 because gcd(0, c) is c. If nothing was kept it stays 0, but then no term is
    // divided by it and the text is empty.
    PyValue divisor = int_value(0);
    for (const PyValue& c : counts) {
        QO_TRY(divisor, qo::math_gcd(divisor, c));
    }
    // The counts are moved away here, so the divisor has to be found before this step.
    QO_TRY(PyValue sorted, qo::builtin_sorted(PyValue::new_list(std::move(counts)), true));
    std::string text;
    for (const PyValue& c : sorted.list().items) {
        QO_TRY(PyValue term, qo::floordiv(c, divisor));
        if (!text.empty()) text += ':';
        text += qo::value_to_bigint(term)->get_str();
    }
    return PyValue::new_str(std::move(text));
}

}  // namespace

// Multiplies the chances of the wanted genotype locus by locus, which independent assortment
// allows. For AaBb crossed with AaBb and offspring Aabb, k is 2 and then 1, so P = 2/4 * 1/4 =
// 1/8.
PyResult bio_cross_genotype_probability(PyValue parent1, PyValue parent2, PyValue offspring) {
    QO_TRY(const Genotype g1, parse_genotype(parent1, "parent1"));
    QO_TRY(const Genotype g2, parse_genotype(parent2, "parent2"));
    QO_TRY(const Genotype child, parse_genotype(offspring, "offspring"));
    const std::array<const Genotype*, 3> all{&g1, &g2, &child};
    // Must come before the loop, which uses the positions of g1 to index g2 and child as well.
    QO_CHECK(check_same_loci(all));

    QO_TRY(PyValue P, fraction_of(int_value(1), int_value(1)));
    for (size_t i = 0; i < g1.size(); ++i) {
        // Counts the pairings that yield the child's genotype. If none does, the factor is 0 and
        // the whole probability becomes 0, a valid answer and not an error.
        int64_t k = 0;
        for (char x : {g1[i].first, g1[i].second})
            for (char y : {g2[i].first, g2[i].second}) k += canonical_locus(x, y) == child[i] ? 1 : 0;
        QO_TRY(PyValue factor, quarter_times(k));
        QO_TRY(P, qo::mul(P, factor));
    }
    QO_TRY(PyValue probability, qo::builtin_float(P));
    return PyValue::new_dict({{PyValue::new_str("probability"), probability},
                              {PyValue::new_str("fraction"), PyValue::new_str(fraction_text(P))}});
}

// Reduces each locus to a dominant and a recessive share, then multiplies the shares across loci.
// AaBb crossed with AaBb has 3/4 and 1/4 at both loci, which gives 3 * 3 = 9 genotypes, 4
// phenotypes, the ratio 9:3:3:1, and 9/16 and 1/16 for all dominant and all recessive.
PyResult bio_cross_phenotype_ratio(PyValue parent1, PyValue parent2, PyValue complete) {
    QO_CHECK(require_option(complete, true, "complete"));
    QO_TRY(const Genotype g1, parse_genotype(parent1, "parent1"));
    QO_TRY(const Genotype g2, parse_genotype(parent2, "parent2"));
    const std::array<const Genotype*, 2> both{&g1, &g2};
    QO_CHECK(check_same_loci(both));

    const PyValue zero = int_value(0);
    PyValue n_genotypes = int_value(1);
    std::vector<PyValue> doms;
    std::vector<std::vector<PyValue>> locus_classes;
    for (size_t i = 0; i < g1.size(); ++i) {
        QO_TRY(const Distribution d, locus_distribution(g1[i], g2[i]));
        QO_TRY(n_genotypes, qo::mul(n_genotypes, int_value(static_cast<int64_t>(d.size()))));
        PyValue dom = int_value(0);
        for (const auto& [g, p] : d) {
            // Testing the first letter alone is enough only while canonical_locus puts the
            // upper-case allele first, so that a heterozygote counts as dominant.
            if (g.first >= 'A' && g.first <= 'Z') {
                QO_TRY(dom, qo::add(dom, p));
            }
        }
        QO_TRY(PyValue rec, qo::sub(int_value(1), dom));
        std::vector<PyValue> classes;
        // A class that cannot occur is left out, so AA crossed with aa adds one phenotype class
        // and not two. The zero share still goes into doms, where it must make p_all_dominant 0.
        for (const PyValue& c : {dom, rec}) {
            QO_TRY(bool positive, qo::lt(zero, c));
            if (positive) classes.push_back(c);
        }
        doms.push_back(std::move(dom));
        locus_classes.push_back(std::move(classes));
    }

    QO_TRY(PyValue p_all_dominant, fraction_of(int_value(1), int_value(1)));
    for (const PyValue& dom : doms) {
        QO_TRY(p_all_dominant, qo::mul(p_all_dominant, dom));
    }
    QO_TRY(PyValue one, fraction_of(int_value(1), int_value(1)));
    // Starting from a single 1, each locus multiplies the list length by its one or two classes,
    // so the list can double with every locus.
    std::vector<PyValue> phenotypes{one};
    for (const auto& classes : locus_classes) {
        std::vector<PyValue> next;
        for (const PyValue& a : phenotypes)
            for (const PyValue& b : classes) {
                QO_TRY(PyValue product, qo::mul(a, b));
                next.push_back(std::move(product));
            }
        // Replaced only after both inner loops, which still read the old list while next is being
        // filled.
        phenotypes = std::move(next);
    }

    QO_TRY(PyValue p_all_recessive, fraction_of(int_value(1), int_value(1)));
    // The factor for a locus where the doubly recessive genotype is absent from the distribution,
    // as in AA crossed with Aa; it makes the whole product 0.
    QO_TRY(const PyValue none_such, fraction_of(int_value(0), int_value(1)));
    for (size_t i = 0; i < g1.size(); ++i) {
        QO_TRY(const Distribution d, locus_distribution(g1[i], g2[i]));
        // Turns the locus letter to lower case by its offset, 'B' to 'b', and so relies on
        // locus_letter returning an upper-case letter.
        const char l = static_cast<char>(locus_letter(g1[i]) - 'A' + 'a');
        PyValue factor = none_such;
        for (const auto& [g, p] : d)
            if (g == Locus{l, l}) factor = p;
        QO_TRY(p_all_recessive, qo::mul(p_all_recessive, factor));
    }

    QO_TRY(PyValue ratio, ratio_text(phenotypes));
    QO_TRY(PyValue dominant_float, qo::builtin_float(p_all_dominant));
    QO_TRY(PyValue recessive_float, qo::builtin_float(p_all_recessive));
    return PyValue::new_dict({{PyValue::new_str("p_all_dominant"), dominant_float},
                              {PyValue::new_str("p_all_recessive"), recessive_float},
                              {PyValue::new_str("n_genotypes"), n_genotypes},
                              {PyValue::new_str("n_phenotypes"), int_value(static_cast<int64_t>(phenotypes.size()))},
                              {PyValue::new_str("ratio"), ratio}});
}

}  // namespace orvane
