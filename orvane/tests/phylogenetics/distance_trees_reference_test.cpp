// The distance-tree loops run on doubles and count their work per phase;
// here the same loops, written out one value operation at a time,
// count every operation as it happens. Both must agree on the
// answer and on the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "phylo_test_support.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"

namespace orvane {
namespace {

using Matrix = std::vector<std::vector<double>>;
using Key = std::pair<int, int>;

// Recomputes UPGMA and neighbour joining in plain, slow form to check both the results and the
// step counts of the real procedures. Arithmetic and comparisons that count as work go through a
// Counter, which adds one step per call; bookkeeping such as lookups and erasures is left
// uncounted. Each test draws a random matrix, runs the reference with a fresh Counter, runs the
// procedure under steps_of, and expects the procedure's steps to equal the reader's steps plus the
// Counter's. Moving an operation into or out of the Counter therefore changes the expected work.
struct Counter {
    uint64_t steps = 0;
    double add(double a, double b) {
        ++steps;
        return a + b;
    }
    double sub(double a, double b) {
        ++steps;
        return a - b;
    }
    double mul(double a, double b) {
        ++steps;
        return a * b;
    }
    double div(double a, double b) {
        ++steps;
        return a / b;
    }
    bool lt(double a, double b) {
        ++steps;
        return a < b;
    }
    bool le(double a, double b) {
        ++steps;
        return a <= b;
    }
};

// The reader's own work: the size chain (2) and one positivity test per pair.
uint64_t reader_steps(size_t n) { return 2 + n * (n - 1) / 2; }

// UPGMA on a Dict of pair distances, the Dict kept in insertion order.
std::pair<std::vector<double>, double> upgma_reference(const Matrix& d, Counter& c) {
    const int n = static_cast<int>(d.size());
    // Stays in ascending order without sorting, because a merged cluster gets the next higher
    // number and goes to the end.
    std::vector<std::pair<int, long>> sizes;  // in key order
    for (int i = 0; i < n; ++i) sizes.emplace_back(i, 1);
    std::vector<std::pair<Key, double>> dist;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) dist.push_back({{i, j}, d[i][j]});
    // Finds a pair only with its smaller number first, as the keys are stored. The search itself
    // is not counted as work.
    auto lookup = [&](int p, int q) {
        for (const auto& [k, v] : dist)
            if (k == Key{p, q}) return v;
        return std::nan("");
    };
    // The largest distance of the input. It is fixed before the first merge, so the tie tolerance
    // stays the same in later rounds.
    double scale = dist[0].second;
    for (size_t k = 1; k < dist.size(); ++k)
        if (c.lt(scale, dist[k].second)) scale = dist[k].second;
    std::vector<double> heights;
    int next = n;
    while (c.lt(1, static_cast<double>(sizes.size()))) {
        double best = dist[0].second;
        for (size_t k = 1; k < dist.size(); ++k)
            if (c.lt(dist[k].second, best)) best = dist[k].second;
        // The closest pair lies within its own tolerance, so the count is at least 1 and a second
        // pair makes it a tie. The tolerance is relative: with a largest distance of 2 it is
        // 2e-12.
        double count = 0;
        for (const auto& [k, v] : dist)
            if (c.le(std::fabs(c.sub(v, best)), c.mul(1e-12, scale))) count = c.add(count, 1);
        if (c.lt(1, count)) return {{}, -1};
        Key ab{-1, -1};
        for (const auto& [k, v] : dist)
            if (v == best) ab = k;
        const auto [a, b] = ab;
        // The merged cluster sits halfway between its two parts: distance 5 gives height 2.5.
        heights.push_back(c.div(best, 2));
        const int made = next;
        next = static_cast<int>(c.add(next, 1));
        long size_a = 0, size_b = 0;
        for (const auto& [id, s] : sizes) {
            if (id == a) size_a = s;
            if (id == b) size_b = s;
        }
        for (const auto& [id, s] : sizes) {
            if (id == a || id == b) continue;
            // The counted comparison puts the smaller number first, the order lookup needs.
            const double dac = c.lt(a, id) ? lookup(a, id) : lookup(id, a);
            const double dbc = c.lt(b, id) ? lookup(b, id) : lookup(id, b);
            // The mean is weighted by cluster size. With sizes 2 and 1 and distances 25.5 and 39
            // the new distance is (51 + 39) / 3 = 30.
            const double sum = c.add(c.mul(static_cast<double>(size_a), dac), c.mul(static_cast<double>(size_b), dbc));
            dist.push_back({{id, made}, c.div(sum, c.add(static_cast<double>(size_a), static_cast<double>(size_b)))});
        }
        std::erase_if(sizes, [&](const auto& e) { return e.first == a || e.first == b; });
        sizes.emplace_back(made, static_cast<long>(c.add(static_cast<double>(size_a), static_cast<double>(size_b))));
        // Erased only after the loop above, which still looks up the distances of a and b. The new
        // entries name neither and stay.
        std::erase_if(dist, [&](const auto& e) {
            return e.first.first == a || e.first.first == b || e.first.second == a || e.first.second == b;
        });
    }
    // Read before the sort, so it is the height of the last merge whatever the order of the list.
    const double root = heights.back();
    std::sort(heights.begin(), heights.end());
    return {heights, root};
}

// Neighbour joining on a map of both orders of every pair.
std::pair<std::vector<double>, double> nj_reference(const Matrix& m, Counter& c) {
    const int n = static_cast<int>(m.size());
    std::map<Key, double> d;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j) d[{i, j}] = m[i][j];
    double scale = m[0][1];
    // scale already holds the first off-diagonal value, so that one is skipped uncounted. Both
    // orders of the other pairs are compared: 5 comparisons for 3 taxa.
    bool first = true;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i == j) continue;
            if (first) {
                first = false;
                continue;
            }
            if (c.lt(scale, m[i][j])) scale = m[i][j];
        }
    std::vector<int> active;
    for (int i = 0; i < n; ++i) active.push_back(i);
    std::vector<double> terminal(n), edges;
    int next = n;
    while (c.lt(2, static_cast<double>(active.size()))) {
        const int r = static_cast<int>(active.size());
        std::map<int, double> R;
        for (int i : active) {
            // The sum starts at 0 and the first addition counts too, so each row costs r - 1
            // steps.
            double s = 0;
            for (int j : active)
                if (j != i) s = c.add(s, d[{i, j}]);
            R[i] = s;
        }
        const double r2 = c.sub(r, 2);
        std::vector<std::pair<Key, double>> Q;
        for (size_t x = 0; x < active.size(); ++x)
            for (size_t y = x + 1; y < active.size(); ++y) {
                const int i = active[x], j = active[y];
                // The joining criterion (r - 2) * d(i, j) - R(i) - R(j). With five taxa, distance
                // 5 and row sums 31 and 34 it is 15 - 31 - 34 = -50.
                Q.push_back({{i, j}, c.sub(c.sub(c.mul(r2, d[{i, j}]), R[i]), R[j])});
            }
        double qmin = Q[0].second;
        for (size_t k = 1; k < Q.size(); ++k)
            if (c.lt(Q[k].second, qmin)) qmin = Q[k].second;
        std::vector<Key> candidates;
        for (const auto& [k, q] : Q)
            if (q == qmin) candidates.push_back(k);
        // Among exactly equal minima the smallest pair wins, so the choice does not depend on the
        // order of Q.
        Key ij = candidates[0];
        for (size_t k = 1; k < candidates.size(); ++k)
            if (++c.steps, candidates[k] < ij) ij = candidates[k];  // one tuple comparison each
        const auto [i, j] = ij;
        // With three nodes left the criterion is the same for all pairs, minus the sum of the
        // three distances, so a tie there says nothing about the tree.
        if (r != 3) {
            bool tie = false;
            for (const auto& [k, q] : Q) {
                const bool near = c.le(std::fabs(c.sub(q, qmin)), c.mul(c.mul(1e-12, scale), r));
                std::vector<int> rest;
                for (int a : active)
                    if (a != i && a != j) rest.push_back(a);
                // With four nodes left, a pair and the pair of the other two have equal criteria
                // and lead to the same unrooted tree, so that one tie is allowed. rest is in
                // ascending order, as active is, and so matches the key.
                const bool allowed = k == ij || (r == 4 && k == Key{rest[0], rest[1]});
                if (near && !allowed) tie = true;
            }
            if (tie) return {{}, -1};
        }
        const double dij = d[{i, j}];
        // For distance 5, row sums 31 and 34 and r = 5 this gives 2.5 - 3 / 6 = 2, leaving 3 for
        // the other branch. r - 2 is computed again, not taken from r2, and counts again.
        const double li = c.add(c.div(dij, 2), c.div(c.sub(R[i], R[j]), c.mul(2, c.sub(r, 2))));
        const double lj = c.sub(dij, li);
        edges.push_back(li);
        edges.push_back(lj);
        // Numbers from n upwards are joined nodes, which have no terminal branch of their own.
        if (c.lt(i, n)) terminal[i] = li;
        if (c.lt(j, n)) terminal[j] = lj;
        const int u = next;
        next = static_cast<int>(c.add(next, 1));
        std::vector<int> kept;
        for (int k : active) {
            if (k == i || k == j) continue;
            // Written in both orders, since later lookups use either. Entries of i and j stay in
            // the map but are no longer reached through active.
            d[{u, k}] = d[{k, u}] = c.div(c.sub(c.add(d[{i, k}], d[{j, k}]), dij), 2);
            kept.push_back(k);
        }
        kept.push_back(u);
        active = kept;
    }
    // The last two nodes share one edge, so it enters edges once: n - 2 joins with two edges each,
    // plus this one, make 2n - 3.
    const int a = active[0], b = active[1];
    edges.push_back(d[{a, b}]);
    if (c.lt(a, n)) terminal[a] = d[{a, b}];
    if (c.lt(b, n)) terminal[b] = d[{a, b}];
    double total = 0;
    for (double e : edges) total = c.add(total, e);
    return {terminal, total};
}

// Random distances: ties are then vanishingly unlikely.
Matrix random_matrix(std::mt19937& rng, int n) {
    // The lower bound keeps the distances positive, as the matrix check demands.
    std::uniform_real_distribution<double> u(0.1, 10.0);
    Matrix d(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) d[i][j] = d[j][i] = u(rng);
    return d;
}

// The repr of a value as make_result rounds it to 12 significant digits.
std::string rounded(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", x);
    // Adding 0.0 turns -0.0 into 0.0, so a negative zero does not show up in the text.
    return qo::repr(qo::PyValue::from_f64(std::strtod(text, nullptr) + 0.0));
}

qo::PyValue as_value(const Matrix& d) {
    std::vector<qo::PyValue> rows;
    for (const auto& row : d) {
        std::vector<qo::PyValue> items;
        for (double x : row) items.push_back(qo::PyValue::from_f64(x));
        rows.push_back(qo::PyValue::new_list(std::move(items)));
    }
    return qo::PyValue::new_list(std::move(rows));
}

TEST(PhyloDistanceTreesReference, UpgmaCountsItsWorkStepByStep) {
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        // Sizes run from 2 to 30, the full range UPGMA accepts, then start again at 2 for the last
        // rounds.
        const int n = 2 + round % 29;
        const Matrix d = random_matrix(rng, n);
        Counter c;
        const auto [heights, root] = upgma_reference(d, c);
        qo::PyResult got;
        const uint64_t counted = test::steps_of([&] { got = bio_upgma(as_value(d), test::str("average")); });
        ASSERT_TRUE(got) << got.error().message;
        // For 4 taxa the reader's share is 2 + 6 = 8 steps; the rest is the Counter's.
        EXPECT_EQ(counted, reader_steps(n) + c.steps) << n;
        std::string expected_heights = "[";
        for (size_t k = 0; k < heights.size(); ++k) expected_heights += (k ? ", " : "") + rounded(heights[k]);
        EXPECT_EQ(qo::repr(*got), "{'root_height': " + rounded(root) + ", 'heights': " + expected_heights + "]}");
    }
}

TEST(PhyloDistanceTreesReference, NeighborJoiningCountsItsWorkStepByStep) {
    std::mt19937 rng(6);
    for (int round = 0; round < 40; ++round) {
        // Starts at 3, the smallest size neighbour joining accepts, and reaches 30.
        const int n = 3 + round % 28;
        const Matrix d = random_matrix(rng, n);
        Counter c;
        const auto [branch, total] = nj_reference(d, c);
        qo::PyResult got;
        const uint64_t counted =
            test::steps_of([&] { got = bio_neighbor_joining(as_value(d), qo::PyValue::from_bool(true)); });
        ASSERT_TRUE(got) << got.error().message;
        EXPECT_EQ(counted, reader_steps(n) + c.steps) << n;
        std::string expected_branch = "[";
        for (size_t k = 0; k < branch.size(); ++k) expected_branch += (k ? ", " : "") + rounded(branch[k]);
        EXPECT_EQ(qo::repr(*got), "{'total_length': " + rounded(total) + ", 'branch': " + expected_branch + "]}");
    }
}

}  // namespace
}  // namespace orvane
