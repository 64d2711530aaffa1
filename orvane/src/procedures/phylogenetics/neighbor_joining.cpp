// bio_neighbor_joining: the Saitou-Nei tree's total length and terminal
// branch lengths.
//
// The joins run on doubles (at most 30 taxa, 28 joins over at most 435
// pairs). Work is counted per phase as the same loop on values counts it:
// the loop test (1); the row sums (r - 1 additions each); r - 2 (1); the
// criterion (3 per pair); its minimum (pairs - 1) and the choice among
// exact minima (candidates - 1); the tie test (4 per pair); the two branch
// lengths (7); the taxon tests (2); the next identifier (1); and each
// remaining node's new distance (3). Then the last edge's taxon tests (2)
// and the total (one addition per edge).
#include <cmath>
#include <vector>

#include "procedures/phylogenetics/distance_matrix.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"
#include "runner/work_steps.h"

namespace orvane {

namespace {

struct Pair {
    size_t x;  // positions in the active list, x < y
    size_t y;
    double q;
};

// Q(i, j) = ((r - 2) d(i, j) - R(i)) - R(j) for every active pair, in
// list order.
std::vector<Pair> criteria(const std::vector<int>& active, const std::vector<std::vector<double>>& d,
                           const std::vector<double>& row_sum) {
    const double r_minus_2 = static_cast<double>(active.size() - 2);
    std::vector<Pair> pairs;
    for (size_t x = 0; x < active.size(); ++x)
        for (size_t y = x + 1; y < active.size(); ++y) {
            const double dij = d[static_cast<size_t>(active[x])][static_cast<size_t>(active[y])];
            pairs.push_back({x, y, (r_minus_2 * dij - row_sum[x]) - row_sum[y]});
        }
    return pairs;
}

// A pair other than the joined one (and, with four active nodes, its
// complement) whose criterion lies within the tolerance of the minimum.
bool has_tie(const std::vector<Pair>& pairs, const Pair& joined, double q_min, double scale, size_t r) {
    bool tie = false;
    for (const Pair& p : pairs) {
        if (!(std::fabs(p.q - q_min) <= 1e-12 * scale * static_cast<double>(r))) continue;
        const bool is_joined = p.x == joined.x && p.y == joined.y;
        const bool is_complement = r == 4 && p.x != joined.x && p.x != joined.y && p.y != joined.x && p.y != joined.y;
        if (!is_joined && !is_complement) tie = true;
    }
    return tie;
}

}  // namespace

PyResult bio_neighbor_joining(PyValue D, PyValue /*corrected: always True*/) {
    QO_TRY(const PyValue checked, check_distance_matrix(D, "D", 3, 30));
    const auto input = matrix_doubles(checked);
    const size_t n = input.size();
    std::vector<std::vector<double>> d(2 * n, std::vector<double>(2 * n, 0.0));
    double scale = input[0][1];
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            d[i][j] = input[i][j];
            if (i != j && scale < input[i][j]) scale = input[i][j];
        }
    QO_CHECK(count_work_steps(n * (n - 1) - 1));

    std::vector<int> active;
    for (size_t i = 0; i < n; ++i) active.push_back(static_cast<int>(i));
    std::vector<double> terminal(n, 0.0);
    std::vector<double> edges;
    int next = static_cast<int>(n);

    while (active.size() > 2) {
        const size_t r = active.size();
        std::vector<double> row_sum(r, 0.0);
        for (size_t x = 0; x < r; ++x)
            for (size_t y = 0; y < r; ++y)
                if (y != x) row_sum[x] += d[static_cast<size_t>(active[x])][static_cast<size_t>(active[y])];
        const std::vector<Pair> pairs = criteria(active, d, row_sum);

        double q_min = pairs[0].q;
        for (const Pair& p : pairs)
            if (p.q < q_min) q_min = p.q;
        const Pair* chosen = nullptr;
        size_t candidates = 0;
        for (const Pair& p : pairs)
            if (p.q == q_min) {
                if (!chosen) chosen = &p;  // list order is lexicographic order
                ++candidates;
            }
        if (!chosen) return qo::fail(qo::PyError::other("no smallest criterion"));  // only a NaN gets here
        QO_CHECK(count_work_steps(1 + r * (r - 1) + 1 + 3 * pairs.size() + (pairs.size() - 1) + (candidates - 1)));
        if (r != 3) {
            QO_CHECK(count_work_steps(4 * pairs.size()));
            QO_CHECK(require(!has_tie(pairs, *chosen, q_min, scale, r),
                             "two pairs tie in the neighbour-joining criterion: the tree is not unique"));
        }

        const auto i = static_cast<size_t>(active[chosen->x]);
        const auto j = static_cast<size_t>(active[chosen->y]);
        const double dij = d[i][j];
        const double li = dij / 2.0 + (row_sum[chosen->x] - row_sum[chosen->y]) / static_cast<double>(2 * (r - 2));
        const double lj = dij - li;
        edges.push_back(li);
        edges.push_back(lj);
        if (i < n) terminal[i] = li;
        if (j < n) terminal[j] = lj;

        const auto u = static_cast<size_t>(next++);
        std::vector<int> kept;
        for (int k : active) {
            const auto uk = static_cast<size_t>(k);
            if (uk == i || uk == j) continue;
            d[u][uk] = d[uk][u] = ((d[i][uk] + d[j][uk]) - dij) / 2.0;
            kept.push_back(k);
        }
        QO_CHECK(count_work_steps(7 + 2 + 1 + 3 * kept.size()));
        kept.push_back(static_cast<int>(u));
        active = std::move(kept);
    }

    const auto a = static_cast<size_t>(active[0]);
    const auto b = static_cast<size_t>(active[1]);
    edges.push_back(d[a][b]);
    if (a < n) terminal[a] = d[a][b];
    if (b < n) terminal[b] = d[a][b];
    // The loop test that ends it, the two taxon tests, one addition per edge.
    QO_CHECK(count_work_steps(1 + 2 + edges.size()));

    double total = 0.0;  // an Int 0 plus the first Float gives that Float
    for (double e : edges) total += e;
    std::vector<PyValue> branch;
    for (double t : terminal) branch.push_back(PyValue::from_f64(t));
    return make_result(PyValue::new_dict({{PyValue::new_str("total_length"), PyValue::from_f64(total)},
                                          {PyValue::new_str("branch"), PyValue::new_list(std::move(branch))}}));
}

}  // namespace orvane
