// The letter-pair scores align_dp's machine path reads, from a known scorer.
#include "procedures/alignment/pair_scores.h"

#include <cmath>

#include "procedures/alignment/blosum62.h"
#include "procedures/alignment/match_scorer.h"

namespace orvane::detail {

using qo::PyValue;

namespace {

// The distinct letters of a text in order of first appearance, and the rank
// of each.
struct Letters {
    std::vector<unsigned char> list;
    std::array<int, 128> rank;
    explicit Letters(std::string_view text) {
        rank.fill(-1);
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (rank[u] < 0) {
                rank[u] = static_cast<int>(list.size());
                list.push_back(u);
            }
        }
    }
};

// The scores of a match scorer: match for equal letters (the runtime's
// equality of one-letter texts is equality of their bytes), else mismatch.
bool fill_match_scores(const MatchScorer& scorer, const Letters& a, const Letters& b, PairScores& s) {
    if (!finite_float(scorer.match) || !finite_float(scorer.mismatch)) return false;
    for (size_t x = 0; x < a.list.size(); ++x)
        for (size_t y = 0; y < b.list.size(); ++y)
            s.score[x * s.width + y] = a.list[x] == b.list[y] ? scorer.match.as_float() : scorer.mismatch.as_float();
    return true;
}

// The table's entries keyed by two one-letter texts; the first equal key
// wins, as in a lookup. A pair without an entry is left to the runtime,
// which reports it.
bool fill_blosum62_scores(const Letters& a, const Letters& b, PairScores& s) {
    auto table = BLOSUM62();
    if (!table || !table->is(qo::Kind::Dict)) return false;
    std::vector<bool> known(s.score.size(), false);
    for (const auto& [key, value] : table->dict().entries) {
        if (!key.is(qo::Kind::Tuple) || key.tuple().items.size() != 2) continue;
        const PyValue& x = key.tuple().items[0];
        const PyValue& y = key.tuple().items[1];
        if (!ascii_text(x) || !ascii_text(y) || x.str().size() != 1 || y.str().size() != 1) continue;
        const int rx = a.rank[static_cast<unsigned char>(x.str()[0])];
        const int ry = b.rank[static_cast<unsigned char>(y.str()[0])];
        if (rx < 0 || ry < 0) continue;
        const size_t at = static_cast<size_t>(rx) * s.width + static_cast<size_t>(ry);
        if (known[at]) continue;
        if (!finite_float(value)) return false;  // the runtime makes the kinds
        s.score[at] = value.as_float();
        known[at] = true;
    }
    for (bool k : known)
        if (!k) return false;
    return true;
}

}  // namespace

bool ascii_text(const PyValue& v) { return v.is(qo::Kind::Str) && v.str_is_ascii(); }

bool finite_float(const PyValue& v) { return v.is(qo::Kind::Float) && std::isfinite(v.as_float()); }

std::optional<PairScores> pair_scores(const PyValue& scorer, std::string_view a, std::string_view b) {
    if (!scorer.is(qo::Kind::Function)) return std::nullopt;
    const Letters letters_a(a), letters_b(b);
    PairScores s;
    for (size_t x = 0; x < 128; ++x) s.rank_a[x] = static_cast<uint8_t>(letters_a.rank[x] < 0 ? 0 : letters_a.rank[x]);
    s.codes_b.reserve(b.size());
    for (char c : b) s.codes_b.push_back(static_cast<uint8_t>(letters_b.rank[static_cast<unsigned char>(c)]));
    s.width = letters_b.list.size();
    s.score.assign(letters_a.list.size() * s.width, 0.0);

    const qo::Callable& fn = scorer.function().fn;
    bool filled = false;
    if (const auto* match = fn.target<MatchScorer>())
        filled = fill_match_scores(*match, letters_a, letters_b, s);
    else if (fn.target<Blosum62Scorer>())
        filled = fill_blosum62_scores(letters_a, letters_b, s);
    if (!filled) return std::nullopt;
    return s;
}

}  // namespace orvane::detail
