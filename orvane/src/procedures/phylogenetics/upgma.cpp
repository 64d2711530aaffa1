// bio_upgma: the merge heights of the average-linkage (UPGMA) tree.
//
// The loop runs on doubles; at most 30 taxa make 29 merges over at most
// 435 pair distances. Work is counted per phase as the loop on values
// counts it: the loop test (1), min over the m current distances (m - 1),
// the tie test (3 per distance and 1 per near one, then 1), the height (1),
// the next identifier (1), each other cluster's new distance (7: two key
// orderings, two products, the sum, the size sum and the division), and the
// merged size (1).
#include <algorithm>
#include <cmath>
#include <vector>

#include "procedures/phylogenetics/distance_matrix.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"
#include "runner/work_steps.h"

namespace orvane {

namespace {

struct Clusters {
    std::vector<int> ids;                       // current clusters, in creation order
    std::vector<long> size;                     // by identifier
    std::vector<std::vector<double>> distance;  // by identifiers, both orders

    explicit Clusters(const std::vector<std::vector<double>>& d) {
        const size_t n = d.size();
        const size_t capacity = 2 * n - 1;
        size.assign(capacity, 1);
        distance.assign(capacity, std::vector<double>(capacity, 0.0));
        for (size_t i = 0; i < n; ++i) {
            ids.push_back(static_cast<int>(i));
            for (size_t j = 0; j < n; ++j) distance[i][j] = d[i][j];
        }
    }

    // Every current pair (p, q), p < q, in any order: only the minimum, the
    // count of near values and the smallest exact key are read.
    template <class F>
    void each_pair(F f) const {
        for (size_t x = 0; x < ids.size(); ++x)
            for (size_t y = x + 1; y < ids.size(); ++y) {
                const int p = std::min(ids[x], ids[y]);
                const int q = std::max(ids[x], ids[y]);
                f(p, q, distance[p][q]);
            }
    }
};

// Near values: |v - best| <= 1e-12 * scale, best itself among them.
size_t near_count(const Clusters& clusters, double best, double scale) {
    size_t near = 0;
    clusters.each_pair([&](int, int, double v) {
        if (std::fabs(v - best) <= 1e-12 * scale) ++near;
    });
    return near;
}

}  // namespace

PyResult bio_upgma(PyValue D, PyValue /*linkage: always "average"*/) {
    QO_TRY(const PyValue checked, check_distance_matrix(D, "D", 2, 30));
    const auto d = matrix_doubles(checked);
    const size_t n = d.size();
    Clusters clusters(d);

    uint64_t pairs = n * (n - 1) / 2;
    double scale = d[0][1];
    clusters.each_pair([&](int, int, double v) {
        if (scale < v) scale = v;
    });
    QO_CHECK(count_work_steps(pairs - 1));

    std::vector<double> heights;
    int next = static_cast<int>(n);
    while (clusters.ids.size() > 1) {
        double best = 0.0;
        bool first = true;
        clusters.each_pair([&](int, int, double v) {
            if (first || v < best) best = v;
            first = false;
        });
        const size_t near = near_count(clusters, best, scale);
        QO_CHECK(count_work_steps(1 + (pairs - 1) + 3 * pairs + near + 1));
        QO_CHECK(require(near <= 1, "two pairs tie at the closest distance: the tree is not unique"));

        int a = -1;
        int b = -1;
        clusters.each_pair([&](int p, int q, double v) {
            if (v == best && (a < 0 || p < a || (p == a && q < b))) {
                a = p;
                b = q;
            }
        });
        if (a < 0) return qo::fail(qo::PyError::other("no closest pair"));  // only a NaN distance gets here

        heights.push_back(best / 2.0);
        const int merged = next++;
        const long size_a = clusters.size[static_cast<size_t>(a)];
        const long size_b = clusters.size[static_cast<size_t>(b)];
        auto& dist = clusters.distance;
        std::vector<int> kept;
        for (int c : clusters.ids) {
            if (c == a || c == b) continue;
            const auto uc = static_cast<size_t>(c);
            const double sum = static_cast<double>(size_a) * dist[static_cast<size_t>(a)][uc] +
                               static_cast<double>(size_b) * dist[static_cast<size_t>(b)][uc];
            const double value = sum / static_cast<double>(size_a + size_b);
            dist[uc][static_cast<size_t>(merged)] = value;
            dist[static_cast<size_t>(merged)][uc] = value;
            kept.push_back(c);
        }
        QO_CHECK(count_work_steps(2 + 7 * kept.size() + 1));
        clusters.size[static_cast<size_t>(merged)] = size_a + size_b;
        kept.push_back(merged);
        clusters.ids = std::move(kept);
        pairs = clusters.ids.size() * (clusters.ids.size() - 1) / 2;
    }
    QO_CHECK(count_work_steps(1));  // the loop test that ends it

    const double root_height = heights.back();
    std::sort(heights.begin(), heights.end());
    std::vector<PyValue> sorted;
    for (double h : heights) sorted.push_back(PyValue::from_f64(h));
    return make_result(PyValue::new_dict({{PyValue::new_str("root_height"), PyValue::from_f64(root_height)},
                                          {PyValue::new_str("heights"), PyValue::new_list(std::move(sorted))}}));
}

}  // namespace orvane
