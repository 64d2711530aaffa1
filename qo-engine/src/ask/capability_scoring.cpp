// score_capabilities: every capability weighed against a question's words,
// best first.
#include "qo/ask/capability_scoring.h"

#include <algorithm>
#include <cstdint>

namespace qo {

namespace {

// A capability earns the share of its name's weight that was typed exactly, times this: half the
// weight gives 2.
constexpr float name_coverage_bonus = 4.0f;

// The base scores of every capability: each group adds, to each capability,
// its best match there. A group adds nothing to a capability it does not
// reach, which equals adding 0 as a full pass over all capabilities would.
std::vector<float> base_scores(const AskIndex& index, std::span<const QueryGroup> query) {
    const std::size_t n = index.capabilities.size();
    // The total grows over the whole query, while the best score and the reached flag belong to
    // one group and must be clear before the next.
    std::vector<float> total(n, 0.0f);
    std::vector<float> best(n, 0.0f);
    std::vector<uint8_t> reached(n, 0);
    std::vector<uint32_t> touched;
    for (const QueryGroup& group : query) {
        touched.clear();
        for (const WordMatch& m : group) {
            const auto postings = index.postings.find(m.word);
            if (postings == index.postings.end()) continue;
            const float r = word_rarity(index, m.word);
            for (const WordPosting& p : postings->second) {
                // With weight 2, similarity 0.5 and rarity 3 a posting is worth 3. Taking the
                // maximum keeps several similar words of one group from adding up.
                const float v = (p.weight * m.similarity) * r;
                best[p.capability] = std::max(best[p.capability], v);
                if (!reached[p.capability]) {
                    reached[p.capability] = 1;
                    touched.push_back(p.capability);
                }
            }
        }
        // Clearing just the touched entries keeps the work in line with the postings read. An
        // entry left set would carry its score into the next group.
        for (uint32_t c : touched) {
            total[c] = total[c] + best[c];
            best[c] = 0.0f;
            reached[c] = 0;
        }
    }
    return total;
}

}  // namespace

void sort_by_score(const AskIndex& index, std::vector<ScoredCapability>& scored) {
    std::stable_sort(scored.begin(), scored.end(), [&](const ScoredCapability& a, const ScoredCapability& b) {
        // Equal scores fall back to the key, so the order does not depend on how the index lists
        // its capabilities.
        if (a.score != b.score) return a.score > b.score;
        return index.capabilities[a.capability].key < index.capabilities[b.capability].key;
    });
}

std::vector<ScoredCapability> score_capabilities(const AskIndex& index, std::span<const QueryGroup> query) {
    std::vector<ScoredCapability> scored;
    if (index.capabilities.empty() || query.empty()) return scored;
    const std::vector<float> totals = base_scores(index, query);
    // The name bonus below goes only to capabilities kept here, so a name alone cannot bring in
    // one that no group scored.
    for (std::size_t i = 0; i < totals.size(); ++i)
        if (totals[i] > 0.0f) scored.push_back({i, totals[i]});
    sort_by_score(index, scored);

    TextSet exact;
    // Near matches, with a similarity below 1, count towards the base score but not towards name
    // coverage.
    for (const QueryGroup& group : query)
        for (const WordMatch& m : group)
            if (m.similarity >= 1.0f) exact.insert(m.word);
    for (ScoredCapability& s : scored) {
        const NameWords& names = index.name_words[s.capability];
        // Guards the division below, and written this way it also skips a weight that is not a
        // number.
        if (!(names.weight > 0.0f)) continue;
        float typed = 0.0f;
        for (const std::string& w : names.words)
            if (exact.contains(w)) typed = typed + word_rarity(index, w);
        s.score = s.score + (typed * name_coverage_bonus) / names.weight;
    }
    sort_by_score(index, scored);
    return scored;
}

}  // namespace qo
