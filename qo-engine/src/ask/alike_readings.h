// Readings the question's words fit about as well as the one to be answered,
// where the question names none of them ("What is the diversity index of
// 12, 7, 3, 3, 1?" fits Brillouin's, Shannon's and Simpson's indices alike):
// the question is then ambiguous between them, even where the others still
// need a choice ("base", "estimator") that the user makes on their form.
// So is one that would place the same numbers, by their order only, into
// number inputs of its own ("effective population size for 40 and 160":
// two generations' sizes, or 40 males and 160 females). An input name
// written with "=" ("D = [[...]]") weighs for every capability reading it
// as its names' words would, so siblings sharing it stay near.
//
// An incomplete reading doubted only for the common word that tells it from
// a sibling ("alignment score of ... match 1, mismatch -1, gap -1" says
// neither "global", "local" nor "end"), placing every value and needing
// nothing, is named no more than the readings scored near it and doubted
// alike that read the same values: the question is ambiguous between
// them, unless a generic sibling stands among them, named first.
//
//   alike_readings              the keys of the readings alike to c0, in ranking order
//   alike_to_an_untold_reading  those of such an incomplete reading, or none
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ask/candidate_reading.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

std::vector<std::string> alike_readings(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                                        std::span<const CandidateReading> readings, const CandidateReading& c0);
std::vector<std::string> alike_to_an_untold_reading(const Pack& pack, const AskIndex& index,
                                                    std::span<const CandidateReading> readings,
                                                    const CandidateReading& r);

}  // namespace qo
