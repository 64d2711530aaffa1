// The control-input reader and its channel.
#include "automation/control_input.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "qo/text/utf8.h"

namespace qorvel {

ControlSender::~ControlSender() {
    // A sender that was moved from holds no state and must not mark the channel as ended. Nobody
    // needs waking here, since the receiver never waits.
    if (!state_) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->sender_alive = false;
    }
}

bool ControlSender::send(ControlMessage message) {
    std::unique_lock lock(state_->mutex);
    // The wait also ends when the receiver goes away; otherwise a sender facing a full queue could
    // sleep for ever.
    state_->room.wait(lock, [&] { return !state_->receiver_alive || state_->queue.size() < kControlChannelCapacity; });
    if (!state_->receiver_alive) return false;
    state_->queue.push_back(std::move(message));
    return true;
}

ControlReceiver& ControlReceiver::operator=(ControlReceiver&& other) noexcept {
    if (this != &other) {
        // Closing first releases a sender that waits on the old channel. The self check above
        // keeps the object from closing its own state.
        close();
        state_ = std::move(other.state_);
    }
    return *this;
}

ControlReceiver::~ControlReceiver() { close(); }

void ControlReceiver::close() {
    if (!state_) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->receiver_alive = false;
        state_->queue.clear();
    }
    // Wakes the waiting sender so that it sees the flag set above; this has to happen before the
    // state is let go.
    state_->room.notify_all();
    state_.reset();
}

std::optional<ControlMessage> ControlReceiver::try_receive() {
    if (!state_) return ControlMessage{ControlEnd{}};
    std::optional<ControlMessage> message;
    {
        std::lock_guard lock(state_->mutex);
        // The queue is looked at before the sender's flag, so lines sent before the sender went
        // away are still delivered.
        if (state_->queue.empty()) {
            if (!state_->sender_alive) return ControlMessage{ControlEnd{}};
            return std::nullopt;
        }
        message = std::move(state_->queue.front());
        state_->queue.pop_front();
    }
    state_->room.notify_one();
    return message;
}

ControlChannel control_channel() {
    auto state = std::make_shared<detail::ControlState>();
    return ControlChannel{ControlSender(state), ControlReceiver(state)};
}

void ControlLineSplitter::feed(std::string_view bytes, const std::function<void(ControlLine)>& emit) {
    while (!bytes.empty()) {
        const std::size_t feed = bytes.find('\n');
        const std::string_view part = bytes.substr(0, feed);
        // With 1048570 bytes pending, room is 6: a part of 10 bytes adds 6 and marks the line as
        // too long.
        const std::size_t room = kControlLineLimit - std::min(kControlLineLimit, pending_.size());
        if (part.size() > room) too_long_ = true;
        pending_.append(part.substr(0, std::min(room, part.size())));
        if (feed == std::string_view::npos) return;
        bytes.remove_prefix(feed + 1);
        std::string line = std::move(pending_);
        pending_.clear();
        if (!too_long_ && !line.empty() && line.back() == '\r') line.pop_back();
        // Decoding waits for the whole line, so a character split between two reads stays intact.
        emit(ControlLine{qo::utf8::lossy(line), std::exchange(too_long_, false)});
    }
}

std::optional<ControlLine> ControlLineSplitter::finish() {
    if (pending_.empty() && !too_long_) return std::nullopt;
    ControlLine line{qo::utf8::lossy(pending_), too_long_};
    pending_.clear();
    too_long_ = false;
    return line;
}

void read_control_input(int fd, ControlSender sender, const std::function<void()>& wake) {
    ControlLineSplitter splitter;
    char buffer[64 * 1024];
    bool receiver_gone = false;
    const auto emit = [&](ControlLine line) {
        // One buffer can complete several lines, so feed may call this again after a send was
        // refused.
        if (receiver_gone) return;
        if (!sender.send(std::move(line))) {
            receiver_gone = true;
            return;
        }
        if (wake) wake();
    };
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        splitter.feed(std::string_view(buffer, static_cast<std::size_t>(got)), emit);
        if (receiver_gone) return;
    }
    // The unfinished last line has to go out before the end marker.
    if (auto last = splitter.finish()) emit(std::move(*last));
    if (receiver_gone) return;
    sender.send(ControlEnd{});
    if (wake) wake();
}

}  // namespace qorvel
