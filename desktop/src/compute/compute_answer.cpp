// compute_answer: build_request -> solve_request -> read_answer, with the
// manifest entry of the carried model for labels and the explanation.
#include "compute/answer_reading.h"
#include "compute/answer_request.h"
#include "compute/computed_answer.h"
#include "compute/request_solving.h"
#include "model/manifest_shelf.h"
#include "orvane/model_id.h"

namespace qorvel {
namespace {

// Carries a form through building, solving and reading, and keeps the request text and timing
// beside the result. manifest_entry gives labels and an explanation only for the domain whose id
// is kModelId; a lookup that misses leaves its pointer null. The pointers it returns refer into
// the manifest and own nothing.
ManifestEntry manifest_entry(const orvane::DomainEntry& domain, const std::string& key) {
    ManifestEntry entry;
    if (domain.id != orvane::kModelId) return entry;
    const Manifest* manifest = manifest_for(domain.id);
    if (manifest == nullptr) return entry;
    if (auto cap = manifest->caps.find(key); cap != manifest->caps.end()) entry.cap = &cap->second;
    if (auto explain = manifest->explain.find(key); explain != manifest->explain.end())
        entry.explain = &explain->second;
    return entry;
}

}  // namespace

ComputedAnswer compute_answer(const orvane::DomainEntry& domain, const CapabilityForm& form) {
    ComputedAnswer answer;
    BuiltRequest request = build_request(form);
    const SolvedRequest solved = solve_request(domain.pack(), request.text);
    answer.elapsed_ms = solved.elapsed_ms;
    // The text is moved only after solve_request has read it; explain_inputs is a separate member
    // and stays usable below.
    answer.request = std::move(request.text);
    read_answer(solved.result_text, form, manifest_entry(domain, form.key), request.explain_inputs, answer);
    return answer;
}

}  // namespace qorvel
