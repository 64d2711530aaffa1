// The repaint handle any thread may use, also after the window is gone.
#include "window/repainter.h"

#include "window/ui_context.h"

namespace qorvel {

void Repainter::request_repaint() { request_repaint_after(std::chrono::nanoseconds{0}); }

void Repainter::request_repaint_after(std::chrono::nanoseconds delay) {
    std::lock_guard lock(mutex_);
    if (context_) context_->request_repaint_after(delay);
}

void Repainter::disconnect() {
    std::lock_guard lock(mutex_);
    context_ = nullptr;
}

bool Repainter::connected() const {
    std::lock_guard lock(mutex_);
    return context_ != nullptr;
}

}  // namespace qorvel
