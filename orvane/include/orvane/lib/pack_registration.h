// Registration of the model with the engine: the one process-wide Pack,
// built on first use from the built-in pack document, with run_native as its
// native entry. Once built it is never changed, moved or freed, so readers
// on any thread hold plain references to it without locks.
//
//   pack() -> init_pack() -> PackSlot::init -> build_pack(document, reader document)
//
// A document the engine's loader rejects throws BundledDataError on the
// asking thread ("the bundled model data is valid: \"<loader message>\"");
// nothing is kept, and the next request tries the build again.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "qo/pack/pack.h"

namespace orvane {

// The fatal error of a build from a document the loader rejects.
class BundledDataError : public std::runtime_error {
public:
    explicit BundledDataError(const std::string& loader_message);
};

// The Pack loaded from a document, with the question reader's words of a
// reader document when one is given, its native entry set to run_native and
// its figure entry to the model's figure provider, build_figures. Throws
// BundledDataError when a loader rejects either document.
qo::Pack build_pack(std::string_view document, std::string_view reader_document = {});

// A once-guard with the storage of one Pack. A successful build happens
// exactly once; a build that throws leaves the slot empty, so the next
// caller builds again. A caller that arrives during a build waits for it.
class PackSlot {
public:
    using Builder = std::function<qo::Pack()>;

    void init(const Builder& builder);
    const qo::Pack& get(const Builder& builder) {
        init(builder);
        return *pack_;
    }
    bool built() const { return built_.load(std::memory_order_acquire); }

private:
    std::mutex build_mutex_;
    std::atomic<bool> built_{false};
    std::optional<qo::Pack> pack_;
};

// The model's Pack, built from the built-in document on the first call.
void init_pack();
const qo::Pack& pack();

}  // namespace orvane
