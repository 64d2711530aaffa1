// The self-test over the program's own answer pipeline.
#include <memory>
#include <optional>
#include <stdexcept>

#include "orvane/lib/domain_entry.h"
#include "model/manifest_shelf.h"
#include "raster/render_figure.h"
#include "selftest/formula_fonts.h"
#include "selftest/selftest_pipeline.h"

namespace qorvel {

namespace {

// Binds the self-test's steps to the functions the program itself answers with. Model ids are
// listed from the domain table, and computing and drawing look the domain up again by id, throwing
// a logic_error for an id the table lacks. A loaded form feeds compute, whose answer supplies the
// request text for the figures.
const orvane::DomainEntry& domain_of(std::string_view model) {
    const orvane::DomainEntry* domain = orvane::find_domain(model);
    // Model ids come from the model table itself.
    if (domain == nullptr) throw std::logic_error("a self-test model outside the model table");
    return *domain;
}

}  // namespace

SelftestPipeline program_pipeline() {
    SelftestPipeline pipeline;
    for (const orvane::DomainEntry& domain : orvane::domain_entries()) pipeline.model_ids.emplace_back(domain.id);
    pipeline.catalogue_row = [](std::string_view model) { return find_catalogue_row(catalogue_rows(), model); };
    pipeline.manifest = [](std::string_view model) { return manifest_for(model); };
    // The model argument is ignored: the key alone selects the capability.
    pipeline.load = [](std::string_view, std::string_view key) { return load_capability(key); };
    pipeline.compute = [](std::string_view model, const CapabilityForm& form) {
        return compute_answer(domain_of(model), form);
    };
    pipeline.figures = [](std::string_view model, const std::string& request) {
        return build_shown_figures(domain_of(model), request, /*dark=*/false, 1.0f, render_figure_picture);
    };
    pipeline.read = [](std::string_view question) { return read_question(question); };
    // Stored, not called, so the font context is created only when formulas are measured.
    pipeline.with_formula_measure = measure_with_program_fonts;
    return pipeline;
}

}  // namespace qorvel
