// The two checks that run over a model's manifest on the calling thread
// after the workers: every worked-example question read back (ASK), and
// every typeset formula and condition measured (MATH). Both walk the
// capability records in document order, so failures come in a stable order.
#pragma once

#include <string_view>

#include "model/manifest.h"
#include "selftest/selftest_pipeline.h"
#include "selftest/selftest_results.h"

namespace qorvel {

// Adds the model's questions to `counts`: read as its own capability, or
// its own among the other readings (top six).
void check_questions(const SelftestPipeline& pipeline, std::string_view model, const Manifest& manifest,
                     AskCounts& counts);

// Adds the model's formulas (measured at 21.0) and conditions (at 15.5) to
// `counts`, failures as "model/key: error" and "model/key (condition): error".
void check_formulas(const FormulaMeasure& measure, std::string_view model, const Manifest& manifest,
                    MathCounts& counts);

}  // namespace qorvel
