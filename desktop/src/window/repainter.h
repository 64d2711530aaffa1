// A handle through which any thread may ask the window for a repaint, also
// after the window is gone: worker threads keep a copy, and when the window
// closes the runner disconnects it, so later requests do nothing instead of
// reaching a context that no longer exists.
#pragma once

#include <chrono>
#include <mutex>

namespace qorvel {

class UiContext;

class Repainter {
public:
    explicit Repainter(UiContext* context) : context_(context) {}

    void request_repaint();
    void request_repaint_after(std::chrono::nanoseconds delay);
    // After this returns, no request reaches the context any more.
    void disconnect();
    bool connected() const;

private:
    // Held across each forwarded request, so disconnect() waits for one in
    // progress and the context is never used after its window has gone.
    mutable std::mutex mutex_;
    UiContext* context_;
};

}  // namespace qorvel
