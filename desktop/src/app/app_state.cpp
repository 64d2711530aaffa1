// The App's construction: the channel its workers send messages through.
#include "app/app.h"

namespace qorvel {

App::App() {
    auto [send, receive] = make_channel<AppMessage>();
    sender = std::move(send);
    receiver = std::move(receive);
}

}  // namespace qorvel
