// The renderer the launcher tried last, in one lock-free atomic.
#include "renderer/current_renderer.h"

#include <atomic>

namespace qorvel {

namespace {

std::atomic<RendererCode> current{kNoRenderer};
static_assert(std::atomic<RendererCode>::is_always_lock_free);

}  // namespace

void set_current_renderer(RendererCode code) { current.store(code); }

RendererCode current_renderer() { return current.load(); }

}  // namespace qorvel
