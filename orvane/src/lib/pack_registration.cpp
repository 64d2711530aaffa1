// The model's one process-wide Pack, built on first use with run_native as its
// runner.
#include "orvane/lib/pack_registration.h"

#include "orvane/lib/native_dispatch.h"
#include "figures/figure_provider.h"
#include "qo/pack/pack_loader.h"
#include "qo/pack/reader_words_loader.h"
#include "runner/quoted_text.h"

namespace orvane {

BundledDataError::BundledDataError(const std::string& loader_message)
    : std::runtime_error("the bundled model data is valid: " + quoted_text(loader_message)) {}

// Either load failing throws, so a caller never receives a partly loaded Pack. An empty reader
// document is allowed and skips that step.
qo::Pack build_pack(std::string_view document, std::string_view reader_document) {
    std::expected<qo::Pack, std::string> loaded = qo::load_pack(document);
    if (!loaded) throw BundledDataError(loaded.error());
    if (!reader_document.empty()) {
        if (auto read = qo::load_reader_words(*loaded, reader_document); !read) throw BundledDataError(read.error());
    }
    loaded->native = &run_native;
    loaded->figures = &figures::build_figures;
    return std::move(*loaded);
}

void PackSlot::init(const Builder& builder) {
    // The acquire load pairs with the release store below, so a thread that sees true also sees
    // the finished Pack without locking.
    if (built_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(build_mutex_);
    // Another thread may have built it while this one waited; the mutex already orders the two, so
    // a relaxed load is enough.
    if (built_.load(std::memory_order_relaxed)) return;
    pack_.emplace(builder());  // a throwing build stores nothing
    built_.store(true, std::memory_order_release);
}

}  // namespace orvane
