// Negated clauses, order words and repeat counts: which clauses of a
// sentence are carried out, in what order, and how often.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "intent/sentence.h"
#include "intent/words.h"

namespace qorvel::intent {

struct OrderedClauses {
    std::vector<Words> clauses;  // in the order they run
    std::size_t negated = 0;     // clauses left out because they say what not to do
};

// Drops the clauses that say "don't", "never", "not ..." and puts the
// others in the order "first", "before" and "after" give them. In a science
// question an opening "no" or "not" is the question's own word ("No enzyme
// works above 60 C, ...").
OrderedClauses order_clauses(std::vector<CutClause> clauses, bool question);

bool is_negated(const Words& words, bool opens_a_question);

// A count that ends a clause ("twice", "three times", "5 more times"): how
// many times, and where its words begin.
struct RepeatCount {
    double times = 1;
    std::size_t at = 0;
};
std::optional<RepeatCount> trailing_count(const Words& words);

}  // namespace qorvel::intent
