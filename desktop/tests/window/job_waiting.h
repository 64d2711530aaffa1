// Waiting, with a time limit, for the messages of worker jobs that a test
// started: every job a test starts is waited for, so no worker is still
// running when the test (or the process) ends.
#pragma once

#include <chrono>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/app_message.h"
#include "platform/message_channel.h"

namespace qorvel::testing {

inline constexpr std::chrono::seconds kJobTimeout{60};

// The next `count` messages, in arrival order; fewer when time ran out.
inline std::vector<AppMessage> receive_messages(Receiver<AppMessage>& receiver, std::size_t count,
                                                std::chrono::steady_clock::duration limit = kJobTimeout) {
    std::vector<AppMessage> received;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (received.size() < count && std::chrono::steady_clock::now() < until) {
        if (auto message = receiver.try_receive()) {
            received.push_back(std::move(*message));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return received;
}

template <typename Kind>
std::optional<Kind> receive_one(Receiver<AppMessage>& receiver) {
    auto received = receive_messages(receiver, 1);
    if (received.empty() || !std::holds_alternative<Kind>(received.front())) return std::nullopt;
    return std::get<Kind>(std::move(received.front()));
}

}  // namespace qorvel::testing
