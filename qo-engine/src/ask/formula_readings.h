// read_formula_candidates: a question read against the pack's formulas.
// A label phrase in the asking words names the asked quantity (a kind and a
// role); the question's numbers are placed on the other symbols by their
// unit's dimension and the words around them; the pack's "terms" add
// context tags, implied values and wording this reader does not read.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "qo/ask/ask_index.h"
#include "ask/candidate_reading.h"
#include "qo/ask/capability_scoring.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

struct FormulaReadings {
    std::vector<CandidateReading> readings;  // in candidate order
    std::vector<Doubt> notes;                // question-wide, in the order made
};

FormulaReadings read_formula_candidates(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                                        std::span<const ScoredCapability> candidates);

}  // namespace qo
