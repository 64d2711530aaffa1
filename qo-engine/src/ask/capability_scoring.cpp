#include "ask/capability_scoring.h"

#include <algorithm>

namespace qo {

namespace {

constexpr float name_coverage_bonus = 4.0f;

float base_score(const IndexedCapability& cap, const AskIndex& index, std::span<const QueryGroup> query) {
    float total = 0.0f;
    for (const QueryGroup& group : query) {
        float best = 0.0f;
        for (const WordMatch& m : group) {
            const float r = word_rarity(index, m.word);
            for (const WordField& field : cap.fields) {
                if (!field.words.contains(m.word)) continue;
                const float v = (field.weight * m.similarity) * r;
                best = std::max(best, v);
            }
        }
        total = total + best;
    }
    return total;
}

}  // namespace

void sort_by_score(const AskIndex& index, std::vector<ScoredCapability>& scored) {
    std::stable_sort(scored.begin(), scored.end(), [&](const ScoredCapability& a, const ScoredCapability& b) {
        if (a.score != b.score) return a.score > b.score;
        return index.capabilities[a.capability].key < index.capabilities[b.capability].key;
    });
}

std::vector<ScoredCapability> score_capabilities(const AskIndex& index, std::span<const QueryGroup> query) {
    std::vector<ScoredCapability> scored;
    if (index.capabilities.empty() || query.empty()) return scored;
    for (std::size_t i = 0; i < index.capabilities.size(); ++i) {
        const float total = base_score(index.capabilities[i], index, query);
        if (total > 0.0f) scored.push_back({i, total});
    }
    sort_by_score(index, scored);

    TextSet exact;
    for (const QueryGroup& group : query)
        for (const WordMatch& m : group)
            if (m.similarity >= 1.0f) exact.insert(m.word);
    for (ScoredCapability& s : scored) {
        const NameWords& names = index.name_words[s.capability];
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
