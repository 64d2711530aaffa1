// The model's one process-wide Pack, built on first use with run_native as its
// runner.
#include "orvane/lib/pack_registration.h"

#include "orvane/lib/embedded_documents.h"
#include "orvane/lib/native_dispatch.h"
#include "figures/figure_provider.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack_loader.h"
#include "runner/quoted_text.h"

namespace orvane {

BundledDataError::BundledDataError(const std::string& loader_message)
    : std::runtime_error("the bundled model data is valid: " + quoted_text(loader_message)) {}

namespace {

// The wordings of {"unoffered": [text, ...]}.
std::expected<std::vector<std::string>, std::string> read_unoffered(std::string_view document) {
    const qo::json::JsonResult parsed = qo::json::parse_json(document);
    const qo::json::Value* list = parsed && parsed->is_object() ? parsed->find("unoffered") : nullptr;
    if (!list || !list->is_array()) return std::unexpected("unoffered: expected a list");
    std::vector<std::string> out;
    for (const qo::json::Value& item : list->as_array()) {
        if (!item.is_string()) return std::unexpected("unoffered: expected texts");
        out.push_back(item.as_string());
    }
    return out;
}

}  // namespace

qo::Pack build_pack(std::string_view document) {
    std::expected<qo::Pack, std::string> loaded = qo::load_pack(document);
    if (!loaded) throw BundledDataError(loaded.error());
    if (std::expected<std::vector<std::string>, std::string> unoffered = read_unoffered(unoffered_document()))
        loaded->unoffered = std::move(*unoffered);
    else
        throw BundledDataError(unoffered.error());
    loaded->native = &run_native;
    loaded->figures = &figures::build_figures;
    return std::move(*loaded);
}

void PackSlot::init(const Builder& builder) {
    if (built_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(build_mutex_);
    if (built_.load(std::memory_order_relaxed)) return;
    pack_.emplace(builder());  // a throwing build stores nothing
    built_.store(true, std::memory_order_release);
}

}  // namespace orvane
