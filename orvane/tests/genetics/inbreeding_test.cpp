// Tests of the pedigree reader and inbreeding coefficients.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "genetics_test_util.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "procedures/genetics/inbreeding.h"
#include "procedures/genetics/pedigree.h"

namespace {

using namespace genetics_test;
using namespace orvane;

// The parent table as text: "S: P Q; D: P Q; X: S D", or the refusal.
std::string table(std::string_view pairs) {
    auto ped = genetics::parse_pedigree(edges(pairs));
    if (!ped) return "refused: " + ped.error().message;
    std::string out;
    // Only individuals with listed parents are visited, so founders show up in the text only as
    // somebody's parent. Individuals are stored as indices into names, hence the lookups below.
    for (int32_t child : ped->children) {
        const auto& ps = ped->parents[static_cast<size_t>(child)];
        if (!out.empty()) out += "; ";
        out += ped->names[static_cast<size_t>(child)] + ": " + ped->names[static_cast<size_t>(ps[0])] + " " +
               ped->names[static_cast<size_t>(ps[1])];
    }
    return out;
}

// Parents keep the order of their pairs (Q-S, P-S reads as Q P) and names are case-sensitive. The
// refusals also fix an order: a self-parent or a repeated pair is reported even when an earlier
// child already has three parents, so the count of two can be judged only after all pairs are
// read. In both cycle rows every child has exactly two parents, which leaves the cycle as the only
// fault.
TEST(GeneticsPedigree, ReaderTable) {
    const struct {
        const char *pairs, *expected;
    } cases[] = {
        {"P-S, Q-S, P-D, Q-D, S-X, D-X", "S: P Q; D: P Q; X: S D"},
        {"A-C, B-C, A-D, C-D", "C: A B; D: A C"},
        {"Q-S, P-S", "S: Q P"},
        {"p-S, P-S", "S: p P"},
        {"P-S=1, Q-S", "refused: pedigree edges are parent-child pairs without weights"},
        {"P-S, Q-S=2.5", "refused: pedigree edges are parent-child pairs without weights"},
        {"S-S, P-Q", "refused: an individual cannot be its own parent"},
        {"P-S, P-S, Q-S", "refused: P is listed twice as a parent of S"},
        {"P-S, S-X, D-X", "refused: S must have exactly two parents listed (founders have none)"},
        {"P-S, Q-S, R-S, S-X, D-X", "refused: S must have exactly two parents listed (founders have none)"},
        {"P-S, Q-S, R-S, T-T", "refused: an individual cannot be its own parent"},
        {"P-S, Q-S, R-S, P-S", "refused: P is listed twice as a parent of S"},
        {"A-B, C-B, B-A, D-A", "refused: the pedigree has a cycle"},
        {"A-B, X-B, B-C, Y-C, C-A, Z-A", "refused: the pedigree has a cycle"},
    };
    for (const auto& c : cases) EXPECT_EQ(table(c.pairs), c.expected) << c.pairs;
    EXPECT_EQ(table(""), "");  // no pairs at all: an empty table
    // The one-item tuple is built by hand because edges() puts at least two items in each pair.
    EXPECT_EQ(procedure_outcome(bio_pedigree_inbreeding(PyValue::new_list({PyValue::new_tuple({S("P")})}), S("P"))),
              "refused: pedigree edges are parent-child pairs without weights");
}

// Each shared ancestor adds (1/2)^(n1 + n2 - 1) * (1 + F of that ancestor), where n1 and n2 count
// the individuals on the two paths. Full sibs share P and Q: 1/8 + 1/8 = 0.25. In the longest row
// C is itself inbred with F = 0.25, so X gets 1/8 * 1.25 = 0.15625. The last row shows that a
// faulty pedigree is reported before an unknown individual.
TEST(GeneticsInbreeding, WorkedExamplesAndRefusals) {
    const struct {
        const char *pairs, *individual, *expected;
    } cases[] = {
        {"P-S, Q-S, P-D, Q-D, S-X, D-X", "X", "{'F': 0.25}"},
        {"A-C, B-C, A-D, C-D", "D", "{'F': 0.25}"},
        {"A-C, B-C, A-D, C-D", "C", "{'F': 0.0}"},
        {"A-C, B-C, A-D, C-D", "A", "{'F': 0.0}"},
        {"P-S, Q-S, P-D, R-D, S-X, D-X", "X", "{'F': 0.125}"},
        {"P-A, Q-A, P-B, Q-B, A-C, B-C, C-S, E-S, C-D, G-D, S-X, D-X", "X", "{'F': 0.15625}"},
        {"P-S, Q-S, P-D, Q-D, S-X, D-X", "x", "refused: x is not in the pedigree"},
        {"P-S, S-X, D-X", "nobody", "refused: S must have exactly two parents listed (founders have none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(procedure_outcome(bio_pedigree_inbreeding(edges(c.pairs), S(c.individual))), c.expected)
            << c.pairs << " / " << c.individual;
}

// Wright's path counting exactly as written: every ancestor path of each
// parent, every pair of paths that meet only at their common last name.
class PathSum {
public:
    // Keeps a reference to the parent map, not a copy, so the map must outlive this object and
    // stay unchanged once F has filled the memo.
    explicit PathSum(const std::map<std::string, std::vector<std::string>>& parents) : parents_(parents) {}

    mpq_class F(const std::string& x) {
        auto it = parents_.find(x);
        // An individual without listed parents is a founder and has F = 0, which also ends the
        // recursion.
        if (it == parents_.end()) return 0;
        if (auto m = memo_.find(x); m != memo_.end()) return m->second;
        mpq_class total = 0;
        for (const auto& p1 : paths(it->second[0]))
            for (const auto& p2 : paths(it->second[1])) {
                // Only paths that end at the same ancestor can form a loop through it.
                if (p1.back() != p2.back()) continue;
                std::set<std::string> a(p1.begin(), p1.end()), shared;
                for (const auto& n : p2)
                    if (a.count(n)) shared.insert(n);
                // The paths may have nothing but that ancestor in common. Two paths that both run
                // through C up to P are skipped here, because C is counted as a meeting point
                // itself.
                if (shared != std::set<std::string>{p1.back()}) continue;
                // For full sibs the paths S, P and D, P have two names each, so the term is 1/2^(2
                // + 2 - 1) = 1/8.
                mpq_class term(1, mpz_class(1) << static_cast<mp_bitcnt_t>(p1.size() + p2.size() - 1));
                // The ancestor's own inbreeding raises its share. The recursion moves strictly
                // upwards, so it ends as long as the pedigree has no cycle.
                total += term * (1 + F(p1.back()));
            }
        memo_[x] = total;
        return total;
    }

private:
    // Lists every upward path from y, starting with the path of y alone. That short path matters
    // when one parent is an ancestor of the other: for parents A and C, with A a parent of C, the
    // paths A and C, A meet at A and give 1/4.
    std::vector<std::vector<std::string>> paths(const std::string& y) {
        std::vector<std::vector<std::string>> out{{y}};
        if (auto it = parents_.find(y); it != parents_.end())
            for (const auto& p : it->second)
                for (auto q : paths(p)) {
                    // y goes in front, so a path reads from the individual up and its last name is
                    // the ancestor that F compares.
                    q.insert(q.begin(), y);
                    out.push_back(std::move(q));
                }
        return out;
    }

    const std::map<std::string, std::vector<std::string>>& parents_;
    std::map<std::string, mpq_class> memo_;
};

TEST(GeneticsInbreeding, CoancestryEqualsThePathSumExactly) {
    // The fixed seed repeats the same random draws on each run.
    std::mt19937 rng(2024);
    int inbred = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int m = 4 + static_cast<int>(rng() % 10);
        std::map<std::string, std::vector<std::string>> parents;
        std::vector<std::pair<std::string, std::string>> pairs;
        // Parents are drawn only from lower numbers, so no cycle can arise, and I0 and I1 are
        // always founders.
        for (int i = 2; i < m; ++i) {
            if (rng() % 10 < 2) continue;  // a founder
            const int a = static_cast<int>(rng() % static_cast<unsigned>(i));
            int b = static_cast<int>(rng() % static_cast<unsigned>(i - 1));
            // Makes the two parents differ without drawing again: b comes from one value fewer and
            // steps over a. For i = 4 and a = 1, draws of 0, 1, 2 become 0, 2, 3.
            if (b >= a) ++b;
            const std::string child = "I" + std::to_string(i);
            for (int p : {a, b}) {
                parents[child].push_back("I" + std::to_string(p));
                pairs.emplace_back("I" + std::to_string(p), child);
            }
        }
        if (pairs.empty()) continue;
        // Shuffling puts children before their parents in the list, so the result must not depend
        // on the order of the pairs.
        std::shuffle(pairs.begin(), pairs.end(), rng);
        std::vector<PyValue> items;
        for (const auto& [p, c] : pairs) items.push_back(PyValue::new_tuple({S(p), S(c)}));
        const auto ped = genetics::parse_pedigree(PyValue::new_list(std::move(items)));
        ASSERT_TRUE(ped.has_value());
        PathSum oracle(parents);
        for (size_t x = 0; x < ped->names.size(); ++x) {
            const mpq_class expected = oracle.F(ped->names[x]);
            const auto F = genetics::inbreeding_coefficient(*ped, static_cast<int32_t>(x));
            ASSERT_TRUE(F.has_value());
            // Both sides are exact rationals, so equality needs no tolerance and a single wrong
            // path would show.
            EXPECT_EQ(F->fraction().raw(), expected) << "trial " << trial << " individual " << ped->names[x];
            inbred += expected != 0;
        }
    }
    EXPECT_GT(inbred, 100);  // the random pedigrees do exercise inbreeding
}

// Full-sib mating for 50 generations (200 pairs): the path count doubles with
// each generation, yet the answer follows F_t = (1 + 2 F_{t-1} + F_{t-2}) / 4.
TEST(GeneticsInbreeding, DeepFullSibLineAnswersAtOnce) {
    std::string pairs;
    for (int g = 1; g <= 50; ++g) {
        for (const char* sex : {"m", "f"}) {
            if (!pairs.empty()) pairs += ", ";
            // Each generation adds a male and a female, both children of the previous pair, which
            // makes 4 pairs per generation and 200 in all. m0 and f0 are the founders.
            const std::string child = sex + std::to_string(g);
            pairs += "m" + std::to_string(g - 1) + "-" + child + ", f" + std::to_string(g - 1) + "-" + child;
        }
    }
    const PyValue pedigree = edges(pairs);
    ASSERT_EQ(pedigree.list().items.size(), 200u);
    // Generations 0 and 1 are not inbred: the founders have no parents, and their children have
    // unrelated ones. The recurrence then gives F[2] = 1/4 and F[3] = (1 + 1/2) / 4 = 3/8.
    std::vector<mpq_class> F{0, 0};
    for (int g = 2; g <= 50; ++g) F.push_back((1 + 2 * F[g - 1] + F[g - 2]) / 4);

    const auto start = std::chrono::steady_clock::now();
    const auto ped = genetics::parse_pedigree(pedigree);
    ASSERT_TRUE(ped.has_value());
    const auto exact = genetics::inbreeding_coefficient(*ped, *ped->find("m50"));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(exact->fraction().raw(), F[50]);
    // Counting the 2^50 paths one by one would never end; the time itself
    // is measured by the genetics benchmark, so this bound only catches that.
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    // f50 has the same parents as m50 and so the same F. The expected text is the exact fraction
    // rounded once to a double.
    EXPECT_EQ(procedure_outcome(bio_pedigree_inbreeding(pedigree, S("f50"))),
              "{'F': " + qo::repr(PyValue::from_f64(qo::BigRational(F[50]).to_double())) + "}");
}

TEST(GeneticsInbreeding, PedigreeSizeIsBounded) {
    std::vector<PyValue> items;
    // 1001 pairs is one above the limit. C also has far more than two parents, so the size must be
    // checked before the parent count for this message to appear.
    for (int i = 0; i < 1001; ++i) items.push_back(PyValue::new_tuple({S("P" + std::to_string(i)), S("C")}));
    EXPECT_EQ(procedure_outcome(bio_pedigree_inbreeding(PyValue::new_list(std::move(items)), S("C"))),
              "refused: pedigree: at most 1000 parent-child pairs");
}

}  // namespace
