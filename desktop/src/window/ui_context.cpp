// The window context's repaint requests.
#include "window/ui_context.h"

namespace qorvel {

void UiContext::request_repaint() { request_repaint_after(std::chrono::nanoseconds{0}); }

void UiContext::request_repaint_after(std::chrono::nanoseconds delay) {
    {
        std::lock_guard lock(repaint_mutex_);
        const Clock::time_point at = Clock::now() + delay;
        // The earliest request wins: with one pending in 100 ms, another for 500 ms changes
        // nothing. With none pending, repaint_at_ is left over from before and must be replaced.
        if (!repaint_pending_ || at < repaint_at_) repaint_at_ = at;
        repaint_pending_ = true;
    }
    // Called after the lock is released, so a wake callback that takes repaint_mutex_ cannot
    // deadlock.
    if (wake_) wake_();
}

bool UiContext::take_repaint_due(Clock::time_point now, Clock::time_point& next) {
    std::lock_guard lock(repaint_mutex_);
    if (!repaint_pending_) return false;
    if (repaint_at_ <= now) {
        repaint_pending_ = false;
        return true;
    }
    next = repaint_at_;
    return false;
}

}  // namespace qorvel
