// An unbounded multi-producer, single-consumer channel. Senders are cheap
// copies; sending never blocks and fails (returning false) once the
// receiver is gone, so a worker outliving the window simply drops its
// message.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace qorvel {

namespace detail {
// Passes values from any number of sending threads to one reader through a deque guarded by a
// mutex. make_channel creates one state and gives both ends a shared_ptr to it, so the state lives
// until the last end lets go. send appends at the back and try_receive takes from the front, which
// keeps the order of sending. Closing the receiver clears receiver_alive under the same mutex, so
// no message can enter the queue afterwards.
template <typename T>
struct ChannelState {
    std::mutex mutex;
    std::deque<T> queue;
    bool receiver_alive = true;
};
}  // namespace detail

template <typename T>
class Sender {
public:
    Sender() = default;
    explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}

    bool send(T message) const {
        if (!state_) return false;
        std::lock_guard lock(state_->mutex);
        if (!state_->receiver_alive) return false;
        state_->queue.push_back(std::move(message));
        return true;
    }

private:
    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <typename T>
class Receiver {
public:
    Receiver() = default;
    explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
    Receiver(Receiver&&) noexcept = default;
    // Closes the channel held so far before taking the other, so its senders start to fail instead
    // of filling a queue nobody reads.
    Receiver& operator=(Receiver&& other) noexcept {
        close();
        state_ = std::move(other.state_);
        return *this;
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { close(); }

    // The oldest message, without waiting.
    std::optional<T> try_receive() {
        if (!state_) return std::nullopt;
        std::lock_guard lock(state_->mutex);
        if (state_->queue.empty()) return std::nullopt;
        T message = std::move(state_->queue.front());
        state_->queue.pop_front();
        return message;
    }

private:
    void close() {
        if (!state_) return;
        // Declared outside the locked block so that the messages are destroyed after the mutex is
        // released; a destructor that sends on this channel then gets false instead of a deadlock.
        std::deque<T> dropped;
        {
            std::lock_guard lock(state_->mutex);
            state_->receiver_alive = false;
            dropped.swap(state_->queue);
        }
        state_.reset();
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <typename T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto state = std::make_shared<detail::ChannelState<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace qorvel
