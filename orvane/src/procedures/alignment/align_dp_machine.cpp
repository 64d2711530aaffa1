// align_dp on doubles. With finite Float gap scores and a scorer whose every
// score is a finite Float, each cell of the runtime path is a Float made from
// its neighbours by IEEE additions and comparisons; here each cell is made
// from the same neighbours by the same operations, so the doubles are those
// cells bit for bit. The runtime's max keeps the first of equal candidates
// (it replaces only when best < candidate), which `pick` mirrors, NaN and
// signed zeros included. The work count of the whole call is known up front
// and added at once.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "procedures/alignment/align_dp_paths.h"
#include "procedures/alignment/pair_scores.h"
#include "qo/py/work_limit.h"

namespace orvane::detail {

namespace {

constexpr double minus_infinity = -std::numeric_limits<double>::infinity();

// candidate when best < candidate, else best. MAXSD(x, y) gives x when x > y
// and y otherwise (y also when either is NaN), which is exactly this; the
// instruction keeps the choice free of branches, which random letters would
// mispredict.
inline double pick(double best, double candidate) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(candidate), _mm_set_sd(best)));
#else
    return best < candidate ? candidate : best;
#endif
}

// Whether `steps` more work steps stay within this thread's limit.
bool within_work_limit(uint64_t steps) {
    const qo::WorkCounter& c = qo::work_counter();
    return c.steps <= c.limit && steps <= c.limit - c.steps;
}

// Cells are computed in bands of K rows. Within a band, row r works on column
// t - r at step t, so the K cells of one step depend only on the previous
// step and the processor overlaps their additions and comparisons; each cell
// is still the runtime path's cell, value for value.
struct Gaps {
    double g;
    double extend;
};

// The rows of the matrices that the banded sweep reads and writes.
struct Rows {
    std::vector<double> h_prev, f_prev;  // the row above the band
    std::vector<double> h_next, f_next;  // the band's last row
    std::vector<double> last_column;     // H[i][m] for every i
    double best = 0.0;                   // the best local cell so far
};

// The K rows of one band and the state of each between steps.
template <int K, AlignMode Mode>
class Band {
public:
    Band(std::string_view a, std::string_view b, size_t first_row, const PairScores& s, Gaps gaps, Rows& rows)
        : b_(s.codes_b.data()), m_(b.size()), first_row_(first_row), gaps_(gaps), rows_(rows) {
        double border[K];
        for (int r = 0; r < K; ++r) {
            const size_t i = first_row + static_cast<size_t>(r);
            score_row_[r] = s.row(static_cast<unsigned char>(a[i - 1]));
            border[r] = Mode == AlignMode::Global ? gaps.g + static_cast<double>(i - 1) * gaps.extend : 0.0;
            h_left_[r] = border[r];
            e_left_[r] = minus_infinity;
            f_last_[r] = minus_infinity;
            h_diag_[r] = r == 0 ? rows.h_prev[0] : border[r - 1];
            best_[r] = 0.0;
            rows.last_column[i] = border[r];
        }
        rows.h_next[0] = border[K - 1];
        rows.f_next[0] = minus_infinity;
    }

    void sweep() {
        const size_t steps = m_ + K - 1;
        size_t t = 1;
        for (; t < static_cast<size_t>(K) && t <= steps; ++t) ragged_step(t);
#if defined(__SSE2__)
        if constexpr (K == 4) {
            if (t <= m_) paired_steps(t, m_);
            t = std::max(t, m_ + 1);
        }
#endif
        for (; t <= m_; ++t) full_step(t, std::make_integer_sequence<int, K>{});
        for (; t <= steps; ++t) ragged_step(t);
        for (int r = 0; r < K; ++r) {
            if (m_ > 0) rows_.last_column[first_row_ + static_cast<size_t>(r)] = h_left_[r];
            // With finite scores no cell is NaN, so the largest cell is the
            // same whatever order the rows are visited in.
            rows_.best = pick(rows_.best, best_[r]);
        }
        rows_.h_prev.swap(rows_.h_next);
        rows_.f_prev.swap(rows_.f_next);
    }

private:
    // Row r at column j (1 <= j <= m), reading the row above as it stood
    // after the previous step: rows go last to first within a step, so none
    // changes before the row below has read it.
    template <int R>
    [[gnu::always_inline]] void step_row(size_t j) {
        double h_up, f_up, h_diag;
        if constexpr (R == 0) {
            h_up = rows_.h_prev[j];
            f_up = rows_.f_prev[j];
            h_diag = rows_.h_prev[j - 1];
        } else {
            h_up = h_left_[R - 1];
            f_up = f_last_[R - 1];
            h_diag = h_diag_[R];
            h_diag_[R] = h_up;
        }
        const double e = pick(e_left_[R] + gaps_.extend, h_left_[R] + gaps_.g);
        const double f = pick(f_up + gaps_.extend, h_up + gaps_.g);
        const double d = h_diag + score_row_[R][b_[j - 1]];
        double h = pick(pick(d, e), f);
        if constexpr (Mode == AlignMode::Local) {
            h = pick(h, 0.0);  // the floor: 0.0 when h < 0
            best_[R] = pick(best_[R], h);
        }
        h_left_[R] = h;
        e_left_[R] = e;
        f_last_[R] = f;
        if constexpr (R == K - 1) {
            rows_.h_next[j] = h;
            rows_.f_next[j] = f;
        }
    }

    template <int... R>
    [[gnu::always_inline]] void full_step(size_t t, std::integer_sequence<int, R...>) {
        (step_row<K - 1 - R>(t - static_cast<size_t>(K - 1 - R)), ...);
    }

#if defined(__SSE2__)
    // Steps first..last of a four-row band with every row inside the matrix,
    // rows 0-1 and 2-3 in the two lanes of a register each; every lane makes
    // the scalar step's operations (MAXPD is MAXSD lane by lane).
    void paired_steps(size_t first, size_t last) {
        static_assert(K == 4);
        const __m128d extend = _mm_set1_pd(gaps_.extend);
        const __m128d g = _mm_set1_pd(gaps_.g);
        __m128d h01 = _mm_loadu_pd(&h_left_[0]), h23 = _mm_loadu_pd(&h_left_[2]);
        __m128d e01 = _mm_loadu_pd(&e_left_[0]), e23 = _mm_loadu_pd(&e_left_[2]);
        __m128d f01 = _mm_loadu_pd(&f_last_[0]), f23 = _mm_loadu_pd(&f_last_[2]);
        __m128d diag01 = _mm_loadu_pd(&h_diag_[0]), diag23 = _mm_loadu_pd(&h_diag_[2]);
        __m128d best01 = _mm_loadu_pd(&best_[0]), best23 = _mm_loadu_pd(&best_[2]);
        const double* h_prev = rows_.h_prev.data();
        const double* f_prev = rows_.f_prev.data();
        double* h_next = rows_.h_next.data();
        double* f_next = rows_.f_next.data();
        for (size_t t = first; t <= last; ++t) {
            // The row above each row after the previous step: row 0 reads the
            // band's upper row, rows 1-3 the lane before them.
            const __m128d up_h01 = _mm_unpacklo_pd(_mm_load_sd(&h_prev[t]), h01);
            const __m128d up_h23 = _mm_shuffle_pd(h01, h23, 1);
            const __m128d up_f01 = _mm_unpacklo_pd(_mm_load_sd(&f_prev[t]), f01);
            const __m128d up_f23 = _mm_shuffle_pd(f01, f23, 1);
            diag01 = _mm_move_sd(diag01, _mm_load_sd(&h_prev[t - 1]));
            const __m128d score01 = _mm_set_pd(score_row_[1][b_[t - 2]], score_row_[0][b_[t - 1]]);
            const __m128d score23 = _mm_set_pd(score_row_[3][b_[t - 4]], score_row_[2][b_[t - 3]]);

            e01 = _mm_max_pd(_mm_add_pd(h01, g), _mm_add_pd(e01, extend));
            e23 = _mm_max_pd(_mm_add_pd(h23, g), _mm_add_pd(e23, extend));
            f01 = _mm_max_pd(_mm_add_pd(up_h01, g), _mm_add_pd(up_f01, extend));
            f23 = _mm_max_pd(_mm_add_pd(up_h23, g), _mm_add_pd(up_f23, extend));
            h01 = _mm_max_pd(f01, _mm_max_pd(e01, _mm_add_pd(diag01, score01)));
            h23 = _mm_max_pd(f23, _mm_max_pd(e23, _mm_add_pd(diag23, score23)));
            if constexpr (Mode == AlignMode::Local) {
                h01 = _mm_max_pd(_mm_setzero_pd(), h01);
                h23 = _mm_max_pd(_mm_setzero_pd(), h23);
                best01 = _mm_max_pd(h01, best01);
                best23 = _mm_max_pd(h23, best23);
            }
            diag01 = up_h01;
            diag23 = up_h23;
            _mm_storeh_pd(&h_next[t - 3], h23);
            _mm_storeh_pd(&f_next[t - 3], f23);
        }
        _mm_storeu_pd(&h_left_[0], h01), _mm_storeu_pd(&h_left_[2], h23);
        _mm_storeu_pd(&e_left_[0], e01), _mm_storeu_pd(&e_left_[2], e23);
        _mm_storeu_pd(&f_last_[0], f01), _mm_storeu_pd(&f_last_[2], f23);
        _mm_storeu_pd(&h_diag_[0], diag01), _mm_storeu_pd(&h_diag_[2], diag23);
        _mm_storeu_pd(&best_[0], best01), _mm_storeu_pd(&best_[2], best23);
    }
#endif

    template <int R = K - 1>
    [[gnu::always_inline]] void ragged_step(size_t t) {
        const size_t lag = static_cast<size_t>(R);
        if (t > lag && t - lag <= m_) step_row<R>(t - lag);
        if constexpr (R > 0) ragged_step<R - 1>(t);
    }

    const uint8_t* b_;  // ranks of the letters of seq2
    size_t m_;
    size_t first_row_;
    Gaps gaps_;
    Rows& rows_;
    const double* score_row_[K];
    double h_left_[K], e_left_[K], f_last_[K], h_diag_[K], best_[K];
};

template <AlignMode Mode>
double run_dp(std::string_view a, std::string_view b, const PairScores& s, Gaps gaps) {
    constexpr int band = 4;
    const size_t n = a.size();
    const size_t m = b.size();
    Rows rows{std::vector<double>(m + 1, 0.0), std::vector<double>(m + 1, minus_infinity),
              std::vector<double>(m + 1, 0.0), std::vector<double>(m + 1, minus_infinity),
              std::vector<double>(n + 1, 0.0)};
    if constexpr (Mode == AlignMode::Global)
        for (size_t j = 1; j <= m; ++j) rows.h_prev[j] = gaps.g + static_cast<double>(j - 1) * gaps.extend;
    rows.last_column[0] = rows.h_prev[m];

    size_t i = 1;
    for (; i + band - 1 <= n; i += band) Band<band, Mode>(a, b, i, s, gaps, rows).sweep();
    for (; i <= n; ++i) Band<1, Mode>(a, b, i, s, gaps, rows).sweep();

    if constexpr (Mode == AlignMode::Global) return rows.h_prev[m];
    if constexpr (Mode == AlignMode::Local) return rows.best;
    double top = rows.h_prev[0];
    for (size_t j = 1; j <= m; ++j) top = pick(top, rows.h_prev[j]);
    for (size_t k = 0; k <= n; ++k) top = pick(top, rows.last_column[k]);
    return top;
}

double run_dp(std::string_view a, std::string_view b, const PairScores& s, Gaps gaps, AlignMode mode) {
    switch (mode) {
        case AlignMode::Global: return run_dp<AlignMode::Global>(a, b, s, gaps);
        case AlignMode::Local: return run_dp<AlignMode::Local>(a, b, s, gaps);
        case AlignMode::Semiglobal: break;
    }
    return run_dp<AlignMode::Semiglobal>(a, b, s, gaps);
}

}  // namespace

std::optional<PyResult> align_dp_machine(const PyValue& seq1, const PyValue& seq2, const PyValue& scorer,
                                         const PyValue& open, const PyValue& extend, const PyValue& mode) {
    if (!ascii_text(seq1) || !ascii_text(seq2)) return std::nullopt;
    // Finite scores keep every cell free of NaN (a cell is a neighbour plus a
    // finite score), which the banded sweep's local best relies on.
    if (!finite_float(open) || !finite_float(extend)) return std::nullopt;
    const std::string_view a = seq1.str();
    const std::string_view b = seq2.str();
    const AlignMode kind = align_mode(mode);
    const uint64_t steps = align_dp_work_steps(a.size(), b.size(), kind);
    if (!within_work_limit(steps)) return std::nullopt;
    PairScores none;
    std::optional<PairScores> table;
    // With no inner cell the scorer is never called, so its kind cannot show.
    if (!a.empty() && !b.empty()) {
        table = pair_scores(scorer, a, b);
        if (!table) return std::nullopt;
    }
    const PairScores& scores = table ? *table : none;
    const double score = run_dp(a, b, scores, Gaps{open.as_float(), extend.as_float()}, kind);
    qo::work_counter().steps += steps;
    return PyResult(PyValue::from_f64(score));
}

}  // namespace orvane::detail
