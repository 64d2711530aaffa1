// What the self-test exercises, as one record of functions, so that the run
// can be driven over the program's real answer pipeline or over a made-up
// model in tests. `program_pipeline` binds the program's own: the model
// table, the catalogue rows, the manifests, input forms, answers, figures
// (light theme, scale 1.0), question reading and formula measuring with the
// window's fonts in a toolkit context of its own.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/computed_answer.h"
#include "math/math_paint.h"
#include "model/capability_form.h"
#include "model/catalogue.h"
#include "model/manifest.h"
#include "qo/json/json_value.h"
#include "search/reading.h"

namespace qorvel {

using FormulaMeasure =
    std::function<std::expected<FormulaSize, std::string>(const qo::json::Value& tree, float size)>;

struct SelftestPipeline {
    std::vector<std::string> model_ids;  // the carried models, in table order
    std::function<const IndexModel*(std::string_view model)> catalogue_row;  // null: no row
    std::function<const Manifest*(std::string_view model)> manifest;         // null: none
    std::function<std::optional<CapabilityForm>(std::string_view model, std::string_view key)> load;
    std::function<ComputedAnswer(std::string_view model, const CapabilityForm& form)> compute;
    std::function<std::vector<ShownFigure>(std::string_view model, const std::string& request)> figures;
    std::function<Reading(std::string_view question)> read;
    // Runs `measuring` with a formula measure that is valid during the call.
    std::function<void(const std::function<void(const FormulaMeasure&)>& measuring)> with_formula_measure;
};

SelftestPipeline program_pipeline();

}  // namespace qorvel
